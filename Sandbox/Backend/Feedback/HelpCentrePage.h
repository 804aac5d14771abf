#pragma once

#include <string>

namespace sandbox {

// The help centre of the static host: the common questions by topic, each topic with the ways on into
// the app's own pages it is about (through the script bridge's "openUnit") and the online service.
//
// `helpType` is the topic the opening page asks for ("1" real name, "2" balance, "3" bills, "7" transfers
// and repayments, "8" top-ups and utility payments, "11" payment code, "12" bank cards and quick pay);
// the page then shows that topic's questions, any other text (the service centre sends none) the index
// of the topics, each a link to its topic's page.
// The address's fragment (#0, #1 ...) names the question the page scrolls to.
std::string helpCentrePage(const std::string& helpType);

} // namespace sandbox
