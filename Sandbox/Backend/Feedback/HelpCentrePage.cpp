#include "Sandbox/Backend/Feedback/HelpCentrePage.h"

#include "Sandbox/SandboxMarkup.h"

#include <string>
#include <vector>

namespace sandbox {

namespace {

struct HelpQuestion {
    const char* question;
    const char* answer;
};

struct HelpLink {
    const char* title;
    const char* unit;
};

struct HelpTopic {
    const char* type;
    const char* title;
    std::vector<HelpQuestion> questions;
    std::vector<HelpLink> links;
};

const std::vector<HelpTopic>& helpTopics()
{
    static const std::vector<HelpTopic> topics = {
        { "1", "实名认证",
            { { "为什么要实名认证？",
                  "根据监管要求，支付账户须完成实名认证后才能充值、转账和提现。实名信息仅用于核实身份，"
                  "普路摩钱包不会向第三方透露。" },
                { "初级实名和高级实名有什么区别？",
                    "绑定一张本人银行卡即完成初级实名；上传身份证件并通过审核即为高级实名。高级实名的账户"
                    "余额支付和转账限额更高。" },
                { "身份证件审核要多久？",
                    "证件上传后一般 1 个工作日内审核完毕，结果会通过消息中心通知您。" } },
            { { "联系在线客服", "OnlineService" } } },
        { "2", "余额",
            { { "如何给余额充值？",
                  "在“我的-账户余额”点“充值”，选择银行卡并输入金额，输入支付密码即可，"
                  "充值实时到账。" },
                { "提现多久到账？",
                    "提现申请提交后，资金约 2 小时内到达您的银行卡，期间该笔金额在“冻结记录”中显示为提现。" },
                { "余额可以用来做什么？",
                    "余额可用于付款码付款、转账、手机充值、生活缴费和信用卡还款，也可转入澄苑赚取收益。" } },
            { { "转入澄苑赚收益", "ChengYuan" }, { "查看账单", "BillCenter" } } },
        { "3", "账单",
            { { "在哪里查看我的账单？", "首页点“账单”即可查看全部交易，可按月份和交易类型筛选。" },
                { "账单里的交易状态是什么意思？",
                    "“交易成功”表示款项已完成；“处理中”表示银行正在处理，请耐心等待；“已退款”表示款项已原路退"
                    "回。" },
                { "退款什么时候到账？",
                    "退款原路退回：退到余额的实时到账，退到银行卡的一般 1 至 7 个工作日到账。" } },
            { { "查看我的账单", "BillCenter" } } },
        { "7", "转账与还款",
            { { "转账到银行卡多久到账？",
                  "工作日转账一般 2 小时内到账，节假日顺延，可在“转账记录”查看进度。" },
                { "转账限额是多少？", "单笔与单日限额以转账页面的提示为准，高级实名用户限额更高。" },
                { "信用卡还款收手续费吗？", "通过普路摩钱包为本人信用卡还款免收手续费，还款一般当日到账。" },
                { "还款失败怎么办？",
                    "请核对卡号与持卡人姓名；失败的还款款项会原路退回，可在“还款记录”查看。" } },
            { { "信用卡还款", "CreditCardPayment" }, { "查看转账与还款账单", "BillCenter" } } },
        { "8", "充值与缴费",
            { { "手机充值多久到账？",
                  "话费充值一般 10 分钟内到账，高峰期可能延迟，超过 24 小时未到账将自动退款。" },
                { "流量充值什么时候生效？", "流量充值成功后立即生效，有效期以运营商规则为准。" },
                { "支持缴哪些费用？",
                    "支持水费、电费、燃气费、固话、宽带和有线电视费，具体以所在城市的缴费单位为准。" },
                { "缴费后多久销账？",
                    "缴费成功后一般 1 至 3 个工作日内完成销账，请以缴费单位的记录为准。" } },
            { { "手机充值", "MobileRecharge" }, { "生活缴费", "LifePayment" } } },
        { "11", "付款码",
            { { "付款码怎么用？",
                  "首页点“付款码”，输入支付密码开启后，向收银员出示二维码或条形码即可付款。" },
                { "付款码安全吗？",
                    "付款码每分钟自动刷新，请勿截图或发送给他人；如怀疑泄露，可在付款码页面暂停使用。" },
                { "没有网络能付款吗？", "开启后可在无网络时使用离线付款码，离线码有使用次数和金额限制。" } },
            { { "查看付款记录", "BillCenter" } } },
        { "12", "银行卡与快捷支付",
            { { "如何添加银行卡？",
                  "首页点“银行卡”后选择添加，输入本人银行卡号、预留手机号并完成短信验证即可。" },
                { "快捷支付是什么？", "开通快捷支付后，付款时无需跳转网银，输入支付密码即可用银行卡付款。" },
                { "如何解绑银行卡？", "在“我的银行卡”中点开该卡，选择解除绑定并输入支付密码即可。" } },
            { { "联系在线客服", "OnlineService" } } },
    };
    return topics;
}

// The topic's way on: a link that opens the app's page through the script bridge.
std::string helpLink(const HelpLink& link)
{
    return std::string("<a href=\"javascript:WebViewJavascriptBridge.callHandler('openUnit', {unitName: '")
        + link.unit + "', data: ''})\">" + htmlEscaped(link.title) + "</a>\n";
}

std::string helpTopic(const HelpTopic& topic)
{
    std::string html
        = std::string("<section id=\"topic") + topic.type + "\"><h2>" + htmlEscaped(topic.title) + "</h2>\n";
    for (std::size_t i = 0; i < topic.questions.size(); ++i) {
        // The questions carry the numbers the address's fragment names.
        const std::string id = std::to_string(i);
        // Open: a topic has a few questions, each answer in view.
        html += "<details open id=\"" + id + "\"><summary>" + htmlEscaped(topic.questions[i].question)
            + "</summary><p>" + htmlEscaped(topic.questions[i].answer) + "</p></details>\n";
    }
    html += "<div class=\"links\">\n";
    for (const auto& link : topic.links)
        html += helpLink(link);
    return html + "</div></section>\n";
}

} // namespace

std::string helpCentrePage(const std::string& helpType)
{
    const HelpTopic* chosen = nullptr;
    for (const auto& topic : helpTopics())
        if (helpType == topic.type)
            chosen = &topic;
    std::string html
        = R"HTML(<!DOCTYPE html><html><head><meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1"><title>帮助中心</title>
<style>body{margin:0;font-family:sans-serif;background:#F2F2F2;color:#353D44}
h1{margin:0;padding:16px;font-size:18px;background:#1F86ED;color:#fff;font-weight:normal}
section{background:#fff;margin:10px 0;padding:4px 16px 12px}h2{font-size:15px;color:#1F86ED;margin:12px 0 4px}
details{border-top:1px solid #E8E8E8;padding:10px 0}details:first-of-type{border-top:0}
summary{font-size:15px}details p{font-size:14px;line-height:21px;color:#666;margin:8px 0 0}
.links a,.service a{display:inline-block;margin:8px 10px 0 0;padding:8px 14px;border-radius:4px;border:1px solid #1F86ED;
color:#1F86ED;text-decoration:none;font-size:14px}
.topics a{display:block;font-size:16px;color:#353D44;text-decoration:none;padding:10px 0 2px;border-top:1px solid #E8E8E8}
.topics a:first-child{border-top:0}.hint{font-size:13px;color:#909090;margin:0 0 8px}
.service{padding:6px 16px 24px;font-size:13px;color:#909090}.service a{background:#1F86ED;color:#fff}</style></head><body>
)HTML";
    html += std::string("<h1>")
        + (chosen ? htmlEscaped(chosen->title) + "常见问题" : "您好，请问有什么可以帮您？") + "</h1>\n";
    if (chosen) {
        html += helpTopic(*chosen);
    } else {
        // The index: a link per topic to its own page, its first question as a hint.
        html += "<section><h2>问题分类</h2>\n<div class=\"topics\">\n";
        for (const auto& topic : helpTopics())
            html += std::string("<a href=\"?helpType=") + topic.type + "\">" + htmlEscaped(topic.title)
                + "</a><p class=\"hint\">" + htmlEscaped(topic.questions.front().question) + "等 "
                + std::to_string(topic.questions.size()) + " 个问题</p>\n";
        html += "</div></section>\n";
    }
    html += "<div class=\"service\"><p>没有找到答案？在线客服每日 9:00 至 22:00 为您服务。</p>\n"
        + helpLink({ "在线客服", "OnlineService" })
        + "</div>\n<script>\n(function() {\n  var asked = location.hash ? location.hash.substring(1) : '';\n"
          "  var item = asked && document.getElementById ? document.getElementById(asked) : null;\n"
          "  if (item) { item.open = true; if (item.scrollIntoView) item.scrollIntoView(); "
          "}\n})();\n</script>\n"
          "</body></html>";
    return html;
}

} // namespace sandbox
