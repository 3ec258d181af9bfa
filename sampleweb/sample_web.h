#pragma once
// The sample web: a local stand-in for the remote sites (configuration document, probe,
// the sixteen search endpoints, the category and detail pages, pictures, the parse
// pages and the media they play), for tests and the demo.
// Serves on 127.0.0.1 from its own thread. Texts here are UTF-8.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sampleweb {

class SampleWeb final {
public:
    explicit SampleWeb(int port = 0);  // 0: any free port
    ~SampleWeb();
    SampleWeb(const SampleWeb&) = delete;
    SampleWeb& operator=(const SampleWeb&) = delete;

    int Port() const;
    std::string Root() const;  // "http://127.0.0.1:PORT"
    std::string SiteRoot(int site) const;  // Root() + "/s" + site

    // Writes a lizhou.ini that points every address at this server. configName picks the
    // remote configuration document: "normal", "end", "update" or "notice".
    void WriteSettings(const std::filesystem::path& iniFile,
                       const std::string& configName = "normal") const;

    // Makes site n (1..16) answer its search only after this delay (stop tests).
    void SetSiteDelay(int site, std::chrono::milliseconds delay);
    // Makes site n answer its detail pages only after this delay (a selection overtaken
    // by the next one).
    void SetDetailDelay(int site, std::chrono::milliseconds delay);

    // The query texts of the "/played" requests the play pages made, in order of arrival
    // ("jx=3", "jx=other", "share=lz7e01").
    std::vector<std::string> PlayedReports() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sampleweb
