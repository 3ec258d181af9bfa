#pragma once
// The sample web: a local stand-in for the remote sites (configuration document, probe,
// the sixteen search endpoints, the category and detail pages, pictures, the parse
// pages and the media they play, the feedback board, the song pages, two collection-API
// sources), for tests and the demo.
// Serves on 127.0.0.1 from its own thread. Texts here are UTF-8.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "sampleweb/feedback_board.h"

namespace sampleweb {

class SampleWeb final {
public:
    explicit SampleWeb(int port = 0);  // 0: any free port
    ~SampleWeb();
    SampleWeb(const SampleWeb&) = delete;
    SampleWeb& operator=(const SampleWeb&) = delete;

    int Port() const;
    std::string Root() const;              // "http://127.0.0.1:PORT"
    std::string SiteRoot(int site) const;  // Root() + "/s" + site
    std::string AdvertRoot() const;        // the test streams' advert host, another origin

    // Whether the written settings list the two collection-API sources in [apisites]
    // (WithXml: and after them the XML one; WithStreams: the native player's test streams
    // source, sampleweb/test_streams.h; Everything: both, as the demo writes them).
    enum class ApiSites { None, Listed, WithXml, WithStreams, Everything };

    // Writes a lizhou.ini that points every address at this server. configName picks the
    // remote configuration document: "normal", "end", "update" or "notice".
    void WriteSettings(const std::filesystem::path& iniFile,
                       const std::string& configName = "normal",
                       ApiSites apiSites = ApiSites::None) const;

    // Makes site n (1..16) answer its search only after this delay (stop tests).
    void SetSiteDelay(int site, std::chrono::milliseconds delay);
    // Makes site n answer its detail pages only after this delay (a selection overtaken
    // by the next one).
    void SetDetailDelay(int site, std::chrono::milliseconds delay);

    // Makes every request whose target contains `part` wait this long before its answer
    // (a list or carousel still loading when the next fetch starts; media segments that
    // come at a steady pace).
    void SetPageDelay(const std::string& part, std::chrono::milliseconds delay);

    // The query texts of the "/played" requests the play pages made, in order of arrival
    // ("jx=3", "jx=other", "share=lz7e01").
    std::vector<std::string> PlayedReports() const;
    // The media paths below "/media/" asked for so far, in order of asking ("hls/lz24e01/seg0.ts").
    std::vector<std::string> MediaServed() const;

    // The feedback board: the code of the last captcha it handed out, how many it handed
    // out, and every post.
    std::string LastCaptchaCode() const;
    int CaptchasIssued() const;
    std::vector<FeedbackPost> FeedbackPosts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sampleweb
