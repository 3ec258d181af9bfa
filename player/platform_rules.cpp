#include "player/platform_rules.h"

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"
#include "extract/text_between.h"

namespace player {

namespace {

PlatformRule ParsePlatform(const char* name) {
    return {name, false, Preparation::RemoveDollar, 'h', PlayMode::ParseInterface};
}

}  // namespace

const std::vector<PlatformRule>& PlatformRules() {
    static const std::vector<PlatformRule> table = {
        ParsePlatform("腾讯"_gbk),
        ParsePlatform("优酷"_gbk),
        ParsePlatform("爱奇艺"_gbk),
        ParsePlatform("搜狐"_gbk),
        ParsePlatform("芒果"_gbk),
        ParsePlatform("乐视"_gbk),
        ParsePlatform("华数"_gbk),
        {"云播"_gbk, true, Preparation::RemoveDollarAndHd, 'h', PlayMode::Direct},
        ParsePlatform("PPTV聚力"_gbk),
        {"m3u8", true, Preparation::RemoveDollar, 'h', PlayMode::NativeStream},
        {"mp4", true, Preparation::RemoveDollar, 'h', PlayMode::Direct},
        {"其他"_gbk, true, Preparation::RemoveDollar, 'a', PlayMode::OtherEndpoint},
    };
    return table;
}

const PlatformRule* PlatformRuleFor(const Text& platform) {
    for (const auto& rule : PlatformRules())
        if (rule.platform == platform) return &rule;
    return nullptr;
}

Text PrepareEpisodeText(const PlatformRule& rule, const Text& episodeText) {
    switch (rule.preparation) {
        case Preparation::RemoveDollar: {
            extract::ReplaceOptions exactCase;
            exactCase.matchCase = true;
            return extract::ReplaceMany(episodeText, {{"$", ""}}, exactCase);
        }
        case Preparation::RemoveDollarAndHd:
            return extract::ReplaceMany(episodeText, {{"$", ""}, {"hd", ""}});
    }
    return episodeText;
}

std::vector<EpisodeRow> EpisodeRows(const Text& platform, const Text& episodeText) {
    const PlatformRule* rule = PlatformRuleFor(platform);
    if (!rule) return {};
    const Text letter(1, rule->splitLetter);
    // The pattern holds a backslash and "r": the engine reads it as a carriage return.
    extract::RegexMatcher matcher;
    matcher.Create("(.*?)" + letter + "(.*?)\\r", PrepareEpisodeText(*rule, episodeText));
    std::vector<EpisodeRow> rows;
    for (int i = 1; i <= matcher.Count(); ++i)
        rows.push_back({matcher.SubMatch(i, 1), letter + matcher.SubMatch(i, 2)});
    return rows;
}

std::optional<PlayTarget> PlayTargetFor(const Text& platform, const Text& episodeAddress,
                                        const PlayContext& context) {
    const PlatformRule* rule = PlatformRuleFor(platform);
    if (!rule) return std::nullopt;
    switch (rule->play) {
        case PlayMode::ParseInterface:
            return PlayTarget{rule->play,
                              InterfacePlayAddress(context.parsePrefix, episodeAddress)};
        case PlayMode::NativeStream:
            if (!context.nativeStreamsPlayable)
                return PlayTarget{PlayMode::ParseInterface,
                                  InterfacePlayAddress(context.parsePrefix, episodeAddress)};
            return PlayTarget{rule->play, episodeAddress};
        case PlayMode::Direct:
            return PlayTarget{rule->play, episodeAddress};
        case PlayMode::OtherEndpoint:
            return PlayTarget{rule->play,
                              context.otherParseEndpoint + "/jx/?url=" + episodeAddress};
    }
    return std::nullopt;
}

Text InterfacePlayAddress(const Text& parsePrefix, const Text& episodeAddress) {
    return parsePrefix + episodeAddress;
}

}  // namespace player
