#include "Src/Global/Model/KVCardTransferStatus.h"

#include <string_view>

std::optional<std::string> KVCardTransferStatus::name(const std::string& code)
{
    struct Status {
        std::string_view code;
        const char* name;
    };
    static constexpr Status kStatuses[] = {
        { "00", "待支付" },
        { "01", "处理中" },
        { "02", "转账成功" },
        { "03", "转账失败" },
        { "99", "订单关闭" },
    };
    for (const auto& status : kStatuses)
        if (status.code == code)
            return std::string(status.name);
    return std::nullopt;
}
