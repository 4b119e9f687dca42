/*
 * Turns a ScanReply into the service's WlanError and into text for the user, and names each scan
 * path. The switches list every enumerator without a default. Helper and Unavailable break out to
 * the code after the switch, which supplies their result.
 */
#include "wlan/scanrequest/ScanReply.h"

#include "base/UiText.h"
#include "wlan/service/WlanError.h"

namespace nimbrela {

namespace {

const char* whoOf(ScanPath path) {
    switch (path) {
    case ScanPath::NetworkManager: return "NetworkManager";
    case ScanPath::Iwd: return "iwd";
    case ScanPath::Helper: break;
    }
    return "nimbrela-scan-helper";
}

std::string withWords(std::string text, const std::string& words) {
    // For example, "X" with "Not authorized" gives "X: Not authorized", while empty words leave
    // "X" unchanged.
    if (!words.empty()) text += ": " + words;
    return text;
}

}  // namespace

WlanError statusOfScanReply(const ScanReply& reply) {
    switch (reply.outcome) {
    case ScanReply::Outcome::Accepted:
    // Busy counts as success, because the scan already running will deliver results.
    case ScanReply::Outcome::Busy: return WlanError::None;
    case ScanReply::Outcome::NotAuthorized: return WlanError::AccessDenied;
    case ScanReply::Outcome::KernelRefused: return statusOfErrno(reply.error);
    // A rate-limited request is reported as Busy, unlike a Busy reply, which succeeds.
    case ScanReply::Outcome::RateLimited: return WlanError::Busy;
    case ScanReply::Outcome::Unavailable: break;
    }
    return WlanError::NotSupported;
}

std::string scanPathName(ScanPath path) {
    switch (path) {
    case ScanPath::NetworkManager: return "NetworkManager (D-Bus RequestScan)";
    case ScanPath::Iwd: return "iwd (D-Bus Station.Scan)";
    case ScanPath::Helper: break;
    }
    return "nimbrela-scan-helper";
}

std::string scanReplyText(ScanPath path, const ScanReply& reply) {
    const std::string who = whoOf(path);
    switch (reply.outcome) {
    case ScanReply::Outcome::Accepted:
    case ScanReply::Outcome::Busy: return "";
    case ScanReply::Outcome::NotAuthorized:
        // For the helper, NotAuthorized means the file lacks the capability, so the text names
        // CAP_NET_ADMIN rather than a policy.
        if (path == ScanPath::Helper)
            return withWords(withArgs(uiText("wlan", "%1 に CAP_NET_ADMIN が与えられていません"), {who}), reply.text);
        return withWords(withArgs(uiText("wlan", "%1 が許可しませんでした (%2)"),
                                  {who, path == ScanPath::NetworkManager ? "polkit" : uiText("wlan", "D-Bus の権限")}),
                         reply.text);
    case ScanReply::Outcome::KernelRefused: return withWords(uiText("wlan", "カーネルが拒否しました"), reply.text);
    case ScanReply::Outcome::RateLimited:
        return withWords(withArgs(uiText("wlan", "%1 が間隔を空けるよう求めました"), {who}), reply.text);
    case ScanReply::Outcome::Unavailable: break;
    }
    // A helper reply with no text, as when no helper path was found, reads as the helper not being
    // found.
    if (path == ScanPath::Helper && reply.text.empty()) return withArgs(uiText("wlan", "%1 が見つかりません"), {who});
    return withWords(withArgs(uiText("wlan", "%1 では要求できません"), {who}), reply.text);
}

}  // namespace nimbrela
