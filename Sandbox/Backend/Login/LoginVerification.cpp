/*
 * Decides whether a password login needs an extra check, issues what that check needs and judges
 * what comes back. needVerifyCode asks requiredType for the account's kind and stores a row under
 * a new uuid, imageCodeReply draws the code kept in that row, and checkLogin later finds the row
 * by uuid and alias, uses it up and compares. These steps meet only through the store, so install
 * must run first to define the tables. The signing suffix is shared by the whole process, while
 * the usable text belongs to one instance; each has its own mutex.
 */
#include "Sandbox/Backend/Login/LoginVerification.h"

#include "Platform/Foundation/Cipher.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/Net/URL.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <algorithm>
#include <cctype>
#include <cmath>

using platform::stringOnly;
using platform::Value;

namespace sandbox {

namespace {

// `used` turns to 1 at the first login attempt that presents the uuid, and `seq` grows with each
// answer so that latestUuid can find the newest one.
constexpr const char* kVerifyTables = R"SQL(
CREATE TABLE IF NOT EXISTS login_verify_policy(alias TEXT PRIMARY KEY NOT NULL, mode TEXT NOT NULL,
  threshold INTEGER NOT NULL DEFAULT 2);
CREATE TABLE IF NOT EXISTS login_verify_codes(uuid TEXT PRIMARY KEY NOT NULL, alias TEXT NOT NULL,
  type TEXT NOT NULL, code TEXT NOT NULL, used INTEGER NOT NULL DEFAULT 0, seq INTEGER NOT NULL);
)SQL";

// A function-local static is built on first use, so the suffix can be read or set during the
// start-up of other static objects as well.
std::mutex& verifySuffixMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a reference to the shared string, so callers must hold verifySuffixMutex for as long
// as they use it.
std::string& verifySuffixValue()
{
    static std::string suffix = "qavsd";
    return suffix;
}

// Two hex digits come from each byte: 16 bytes give a uuid of 32 characters.
std::string verifyRandomHex(std::size_t bytes)
{
    return platform::DataEncoding::hexString(
        platform::SecureRandom::bytes(bytes), platform::DataEncoding::HexCase::Lower);
}

// Letters and digits that do not look alike.
std::string verifyRandomCode()
{
    static constexpr char kAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    // One byte makes one character, so 4 bytes give a code of 4, the length codePicture spaces its
    // letters for.
    const auto bytes = platform::SecureRandom::bytes(4);
    std::string code;
    // The array's size counts the closing zero, hence the minus one, leaving 31 characters. A byte
    // of 40 gives 40 % 31 = 9, which is 'B'.
    for (auto b : bytes)
        code += kAlphabet[b % (sizeof kAlphabet - 1)];
    return code;
}

// Gives 32 hex characters. openSlideRecord compares them exactly and also uses them as key bytes,
// so their letter case must not change.
std::string verifyUpperMD5(std::string_view text)
{
    return platform::DataEncoding::hexString(platform::Digest::md5(text));
}

std::string verifyUpper(std::string text)
{
    // std::toupper is undefined for negative values other than EOF, so each char goes through
    // unsigned char first; input from a request may hold any byte.
    for (auto& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

LoginVerification::LoginVerification(SandboxServer& server)
    : server_(server)
{
}

// Returns a copy made under the lock, so the caller can use it while another thread sets a new
// suffix.
std::string LoginVerification::signingSuffix()
{
    std::lock_guard lock(verifySuffixMutex());
    return verifySuffixValue();
}

// Takes effect for every instance from the next checkLogin on, since the suffix is read anew for
// each slide record.
void LoginVerification::setSigningSuffix(std::string suffix)
{
    std::lock_guard lock(verifySuffixMutex());
    verifySuffixValue() = std::move(suffix);
}

void LoginVerification::setInvitationCodesUsable(std::string usable)
{
    std::lock_guard lock(mutex_);
    usable_ = std::move(usable);
}

// The alias is the primary key, so a second call replaces the account's earlier policy. The mode
// is stored unchecked: requiredType handles text it does not know like "auto".
bool LoginVerification::setPolicy(const std::string& alias, const Policy& policy)
{
    return server_.store().execute("REPLACE INTO login_verify_policy(alias, mode, threshold) VALUES(?,?,?)",
        { alias, policy.mode, Value(static_cast<long long>(policy.threshold)) });
}

// A fixed mode wins over the count of wrong passwords; only the automatic mode looks at the
// account.
std::string LoginVerification::requiredType(const std::string& alias) const
{
    auto& store = server_.store();
    auto policy
        = store.queryRow("SELECT mode, threshold FROM login_verify_policy WHERE alias = ?", { alias });
    const std::string mode = policy.isNull() ? "auto" : stringOnly(policy, "mode");
    if (mode == "none")
        return {};
    if (mode == "image" || mode == "siller")
        return mode;
    // The 2 for an account without a policy row repeats the defaults of the table and of Policy,
    // so the three should change together.
    const long threshold = policy.isNull() ? 2 : static_cast<long>(policy["threshold"].integerValue());
    auto account = store.queryRow("SELECT wrong_tries FROM login_accounts WHERE alias = ?", { alias });
    // An alias without an account has no count to compare, so nothing is asked for.
    if (account.isNull())
        return {};
    // With threshold 2, one wrong try still gives "" and the second gives "image". A threshold of
    // 0 asks for an image from the start.
    return account["wrong_tries"].integerValue() >= threshold ? "image" : std::string();
}

// Reads the code whether or not the row is used, and gives "" both for an unknown uuid and for an
// answer that carried no code.
std::string LoginVerification::imageCode(const std::string& uuid) const
{
    return stringOnly(
        server_.store().queryRow("SELECT code FROM login_verify_codes WHERE uuid = ?", { uuid }), "code");
}

std::string LoginVerification::latestUuid(const std::string& alias) const
{
    return stringOnly(
        server_.store().queryRow(
            "SELECT uuid FROM login_verify_codes WHERE alias = ? ORDER BY seq DESC LIMIT 1", { alias }),
        "uuid");
}

// Works out the required kind again instead of trusting the earlier answer, because wrong
// passwords or a new policy may have changed it since. The row is marked used before anything is
// compared, so a wrong or missing code also costs the uuid and the client must ask for a new one.
std::string LoginVerification::checkLogin(const std::string& alias, const Value& fields)
{
    const std::string type = requiredType(alias);
    if (type.empty())
        return {};
    auto text = [&](const char* key) { return stringOnly(fields, key); };
    auto& store = server_.store();
    const std::string uuid = text("verifyCodeUuid");
    // The alias is part of the lookup, so a uuid issued for one account does not serve another.
    auto row = store.queryRow(
        "SELECT * FROM login_verify_codes WHERE uuid = ? AND alias = ? AND used = 0", { uuid, alias });
    // A code is good once: one that cannot be marked used fails the login instead of staying good.
    if (!row.isNull() && !store.execute("UPDATE login_verify_codes SET used = 1 WHERE uuid = ?", { uuid }))
        return "B0010";
    if (type == "image") {
        const std::string code = text("verifyCode");
        if (code.empty())
            return "B0002";
        // Rows issued when no image was required hold an empty code, hence the check of the type.
        // Codes are made of capitals and digits, so raising the input lets "ab3k" match "AB3K".
        if (row.isNull() || stringOnly(row, "type") != "image"
            || verifyUpper(code) != stringOnly(row, "code"))
            return "B0003";
        return {};
    }
    const std::string token = text("sillerToken");
    if (token.empty())
        return "B0002";
    if (row.isNull() || !openSlideRecord(token, signingSuffix()))
        return "B0003";
    return {};
}

// The record is base64 text, the mark "^IAR^" and hex text. The first part decodes to a signature
// of 32 characters, an underscore and the device header; the second is the encrypted trajectory,
// whose key derives from the first part. The signature is checked before any decryption, and
// `header` is written only on full success.
std::optional<std::vector<std::string>> LoginVerification::openSlideRecord(
    const std::string& record, const std::string& suffix, std::string* header)
{
    const auto mark = record.find("^IAR^");
    if (mark == std::string::npos)
        return std::nullopt;
    const std::string first = record.substr(0, mark);
    // The mark is 5 characters long.
    const std::string second = record.substr(mark + 5);
    auto signedPart = platform::DataEncoding::dataFromBase64(first);
    if (!signedPart)
        return std::nullopt;
    const std::string signedText(signedPart->begin(), signedPart->end());
    const auto underscore = signedText.find('_');
    if (underscore != 32)
        return std::nullopt;
    const std::string signature = signedText.substr(0, 32);
    const std::string deviceHeader = signedText.substr(33);
    if (verifyUpperMD5(deviceHeader + suffix) != signature)
        return std::nullopt;
    auto cipher = platform::DataEncoding::dataFromHex(second);
    // Triple DES works on blocks of 8 bytes, so any other length cannot be a whole ciphertext.
    if (!cipher || cipher->empty() || cipher->size() % 8 != 0)
        return std::nullopt;
    // The key is the first 24 characters of the hex text itself, not decoded bytes, and 24 bytes
    // is the size of a full triple DES key. It is taken from the base64 text as received, not from
    // its decoded form.
    const std::string key = verifyUpperMD5(first).substr(0, 24);
    auto plain
        = platform::Cipher::run(platform::Cipher::Direction::Decrypt, platform::Cipher::Algorithm::TripleDES,
            platform::Cipher::Mode::ECB, false, platform::Data(key.begin(), key.end()), {}, *cipher);
    if (!plain)
        return std::nullopt;
    std::string trajectory(plain->begin(), plain->end());
    const auto last = trajectory.rfind(']');
    if (last == std::string::npos)
        return std::nullopt;
    // Only "0" padding may follow the last sample.
    for (std::size_t i = last + 1; i < trajectory.size(); ++i) {
        if (trajectory[i] != '0')
            return std::nullopt;
    }
    // Cuts off the padding. "[1,2,3,4]^[5,6,7,8]00000" is 24 characters, its last bracket is at
    // 18, and 19 characters remain.
    trajectory.resize(last + 1);
    std::vector<std::string> samples;
    std::size_t start = 0;
    // Splits at '^'. In that example the pieces start at 0 and 10, and start then becomes 20, past
    // the end, which stops the loop.
    while (start < trajectory.size()) {
        auto end = trajectory.find('^', start);
        if (end == std::string::npos)
            end = trajectory.size();
        const std::string piece = trajectory.substr(start, end - start);
        // Each piece must be bracketed with exactly three commas, so four fields; an empty piece
        // between two '^' fails the whole record.
        if (piece.size() < 2 || piece.front() != '[' || piece.back() != ']'
            || std::count(piece.begin(), piece.end(), ',') != 3)
            return std::nullopt;
        samples.push_back(piece);
        start = end + 1;
    }
    if (samples.size() < 7)
        return std::nullopt;
    if (header)
        *header = deviceHeader;
    return samples;
}

platform::Data LoginVerification::codePicture(const std::string& code)
{
    namespace gfx = platform::gfx;
    constexpr int kScale = 2;
    // The context opened here becomes the current one and must stay open until the pixels are read
    // below.
    gfx::DrawingContext::beginImageContext({ 100, 30 }, true, kScale);
    auto* context = gfx::DrawingContext::current();
    context->setFillColor(gfx::Color::fromHex(0xF2F4F7));
    context->fillRect({ { 0, 0 }, { 100, 30 } });
    // A few strokes across, so the picture reads as a code and not as plain text.
    const auto noise = platform::SecureRandom::bytes(12);
    context->setLineWidth(1);
    // Each stroke takes four bytes, two for each end point, so 12 bytes give three strokes.
    for (std::size_t i = 0; i + 3 < noise.size(); i += 4) {
        context->setStrokeColor(gfx::Color::fromHex(0x9AA5B1));
        context->beginPath();
        context->moveTo({ noise[i] % 100 * 1.0, noise[i + 1] % 30 * 1.0 });
        context->lineTo({ noise[i + 2] % 100 * 1.0, noise[i + 3] % 30 * 1.0 });
        context->strokePath();
    }
    const std::uint32_t colours[] = { 0x1F4E9E, 0xB0361E, 0x2C7A3F, 0x6A2C91 };
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Letters start at x = 12, 33, 54 and 75 for a code of four and sit 2 points higher at odd
        // places.
        context->drawString(std::string(1, code[i]),
            { 12.0 + static_cast<double>(i) * 21, i % 2 ? 1.0 : 3.0 }, gfx::Font::boldSystemFontOfSize(20),
            gfx::Color::fromHex(colours[i % 4]));
    }
    const int width = 100 * kScale;
    const int height = 30 * kScale;
    // Points times scale: 200 x 60 pixels of 4 bytes, 48000 bytes in all, in the order red, green,
    // blue, alpha.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto colour = context->colorAtPixel(x, y);
            auto* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
            p[0] = static_cast<std::uint8_t>(std::lround(colour.red() * 255));
            p[1] = static_cast<std::uint8_t>(std::lround(colour.green() * 255));
            p[2] = static_cast<std::uint8_t>(std::lround(colour.blue() * 255));
            p[3] = static_cast<std::uint8_t>(std::lround(colour.alpha() * 255));
        }
    }
    gfx::DrawingContext::endImageContext();
    return gfx::ImageCodec::encodePNG(width, height, width * 4, pixels.data());
}

// Stores a row and returns its uuid even when no check is needed, so the reply has the same shape
// in each successful case. The kind in the reply is the one for this moment; checkLogin asks
// again.
SandboxReply LoginVerification::needVerifyCode(const SandboxRequest& request)
{
    auto plain
        = server_.walletKeys()->decryptBase64(platform::net::URL::percentDecode(request.field("data")));
    auto fields = plain ? Value::fromJSON(*plain) : std::nullopt;
    if (!fields || !fields->isDictionary())
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "请求参数有误" } }));
    const std::string alias = stringOnly(*fields, "userName");
    const std::string type = requiredType(alias);
    const std::string uuid = verifyRandomHex(16);
    auto& store = server_.store();
    // COALESCE makes the first number 1 when the table is still empty.
    const auto seq
        = store.queryRow("SELECT COALESCE(MAX(seq), 0) + 1 AS next FROM login_verify_codes")["next"];
    // A code that is not kept could never be checked: the operation's own failure code instead.
    if (!store.execute("INSERT INTO login_verify_codes(uuid, alias, type, code, seq) VALUES(?,?,?,?,?)",
            { uuid, alias, type, type == "image" ? verifyRandomCode() : std::string(), seq }))
        return SandboxReply::json(
            Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "系统繁忙" } }));
    return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" },
        { "needVerifyCode", type.empty() ? "false" : "true" }, { "verifyCodeType", type },
        { "verifyCodeServiceUrl", server_.baseURL(HostRole::Passport, true) + "/vcs" },
        { "verifyCodeUuid", uuid }, { "imageCodeVcsParam", kImageCodeParam } }));
}

SandboxReply LoginVerification::imageCodeReply(const SandboxRequest& request) const
{
    const std::string code = imageCode(request.field("uuid"));
    if (code.empty())
        return SandboxReply::notFound();
    // The picture is drawn anew for each request, so the strokes differ between loads while the
    // code stays the same.
    const auto png = codePicture(code);
    return SandboxReply::text(std::string(png.begin(), png.end()), "image/png");
}

SandboxReply LoginVerification::usableSet() const
{
    std::lock_guard lock(mutex_);
    return SandboxReply::json(Value::dictionary({ { "responseCode", "0000" }, { "usable", usable_ } }));
}

// The handlers keep `this`, so the object must live as long as the server can call them.
void LoginVerification::install()
{
    server_.store().defineTables("login.verify", kVerifyTables);
    server_.handle(HostRole::BackEnd, "POST", kNeedVerifyCodePath,
        [this](const SandboxRequest& request) { return needVerifyCode(request); });
    server_.handle(HostRole::Passport, "GET", kImageCodePath,
        [this](const SandboxRequest& request) { return imageCodeReply(request); });
    server_.handle(
        HostRole::BackEnd, "POST", kUsableSetPath, [this](const SandboxRequest&) { return usableSet(); });
}

} // namespace sandbox
