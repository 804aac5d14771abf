#pragma once

// A transfer page that reloads its list the next time it is shown once told so; the bill detail
// tells the records page after a repayment, without knowing its library.
class KVTransferRefreshablePage {
public:
    virtual ~KVTransferRefreshablePage() = default;
    virtual void setIsNeedRefresh(bool refresh) = 0;
};
