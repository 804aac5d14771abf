#include "Src/Global/Model/NoticeDto.h"

void NoticeDto::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "noticeFlag", noticeFlag_);
    readString(dictionary, "noticeDesc", noticeDesc_);
    readString(dictionary, "noticeTitle", noticeTitle_);
    readString(dictionary, "noticeUrl", noticeURL_);
}
