#pragma once

#include <string>

// The business name of a web page address for its page-view names (DataCollectionManager's table of
// configured hosts): the business, the host text itself, or "二级域名" when the address has no host part.
std::string DataCollectionManager_secondH5TitleFor(const std::string& url);
