#pragma once

#include <string>

// The business name of a web page address for its page-view names: the address's host, or "二级域名"
// when it has none.
std::string DataCollectionManager_secondH5TitleFor(const std::string& url);
