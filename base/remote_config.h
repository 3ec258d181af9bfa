#pragma once
// The remote configuration document fetched at start: each value follows its key up to
// the next "#". Cut once at start and read-only afterwards.
#include <array>
#include <functional>
#include <stop_token>

#include "base/settings.h"
#include "extract/text.h"

namespace base {

// "&#104;&#105;" -> "hi". Only decimal references; a piece without digits (or a
// hexadecimal one) gives code 0, which ends the text.
Text DecodeCharRefs(const Text& text);

struct RemoteConfig final {
    Text document;           // the whole page as fetched, kept for the player's later cuts
    Text bbh;                // published version
    Text xzdz;               // download page of the current release
    Text tz1;                // update notice, "/" turned into "\r\n"
    Text tz2;                // service notice, "/" turned into "\r\n"
    Text ms;                 // run mode
    Text ggtp;               // advert picture (without ".jpg")
    Text ypphgg;             // rankings banner (without ".jpg")
    Text yphdpgg;            // slides banner (without ".jpg")
    std::array<Text, 5> jx;  // JX1 .. JX5 parse prefixes
    Text bfygg;              // player advert picture (without ".jpg")

    // The picture addresses as read: the cut value with ".jpg" appended.
    Text AdvertPictureAddress() const;
    Text RankingsBannerAddress() const;
    Text SlidesBannerAddress() const;
    Text PlayerAdvertAddress() const;
};

// Cuts every key out of a document ("" gives all values "").
RemoteConfig CutRemoteConfig(const Text& document);

// One value as the start-up cuts it: TextBetween(document, key, "#") from the start.
Text CutConfigValue(const Text& document, const Text& key, bool ignoreCase);

enum class RunMode {
    Normal,        // go on
    End,           // MS "0": end at once, no message
    ForcedUpdate,  // MS "1" and BBH differs from kOwnVersionTag: TZ1 under "更新提示：", open XZDZ,
                   // end
    ServiceNotice,  // MS "2": TZ2, end
};

RunMode DecideRunMode(const Text& ms, const Text& bbh);
RunMode DecideRunMode(const RemoteConfig& config);

// GET of the configuration address (all other request values default) and the cut.
// keepAlive runs while the transfer waits (the UI thread keeps painting); a stop aborts it.
RemoteConfig FetchRemoteConfig(const Settings& settings, std::function<void()> keepAlive = {},
                               std::stop_token stop = {});

}  // namespace base
