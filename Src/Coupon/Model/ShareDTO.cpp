/*
 * Fills the share settings from a record and tells whether they suffice for sharing; since filling
 * clears the picture, a picture must be attached afterwards.
 */
#include "Src/Coupon/Model/ShareDTO.h"

#include "Platform/Graphics/Image.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"

void ShareDTO::initWithDictionaryData(const platform::Value& data)
{
    using CouponRequestSupport::text;
    image.reset();
    url = text(data, "url");
    imgUrl = text(data, "imgUrl");
    activityTitle = text(data, "activityTitle");
    activityContent = text(data, "activityContent");
    activityKey = text(data, "activityKey");
}

// Neither the picture nor the activity key is required.
bool ShareDTO::isUsable() const
{
    return !activityTitle.empty() && !activityContent.empty() && !imgUrl.empty() && !url.empty();
}
