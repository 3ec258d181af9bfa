/*
 * Runs a local HTTP server that answers for the sample sites, parse pages, media, APIs and lists,
 * and records what was played and fetched. The constructor registers the routes, then starts
 * listening and builds the root address that handlers put into their pages. Handlers run on pool
 * threads: they read the request, may wait out a delay, and send text built by the page functions.
 * Delays can be set and logs read through SampleWeb's methods while handlers run, so both sides
 * take one mutex. The destructor wakes waiting handlers before it stops the server.
 */
#include "sampleweb/sample_web.h"

#include <httplib.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "sampleweb/api_answers.h"
#include "sampleweb/api_mirrors.h"
#include "sampleweb/assets.h"
#include "sampleweb/catalogue.h"
#include "sampleweb/config_documents.h"
#include "sampleweb/detail_pages.h"
#include "sampleweb/feedback_board.h"
#include "sampleweb/form_body.h"
#include "sampleweb/listening_server.h"
#include "sampleweb/music_pages.h"
#include "sampleweb/play_pages.h"
#include "sampleweb/ranking_pages.h"
#include "sampleweb/result_pages.h"
#include "sampleweb/settings_file.h"
#include "sampleweb/site_forms.h"
#include "sampleweb/slide_pages.h"
#include "sampleweb/test_streams.h"
#include "sampleweb/xml_api_answers.h"
#include "web/encoding.h"

namespace sampleweb {
namespace {

constexpr std::size_t kPoolThreads = 32;
constexpr const char* kUtf8Html = "text/html; charset=utf-8";
constexpr const char* kGbkHtml = "text/html; charset=gb2312";

// Body and header change together: a GBK page is converted from UTF-8 and labelled gb2312, so
// pages can be built in UTF-8 throughout.
void SendPage(httplib::Response& res, Charset charset, const std::string& utf8Page) {
    if (charset == Charset::Gbk) {
        res.set_content(web::Utf8ToText(utf8Page), kGbkHtml);
    } else {
        res.set_content(utf8Page, kUtf8Html);
    }
}

std::string ErrorPage(int status) {
    std::string code = std::to_string(status);
    return "<html><head><title>" + code + "</title></head><body>" + code + "</body></html>";
}

// Media and the play reports are also read by pages of other origins (the parse pages and
// the platform pages the player loads).
void AllowAnyOrigin(httplib::Response& res) { res.set_header("Access-Control-Allow-Origin", "*"); }

// Every item's cover is one of the few cover pictures.
std::string_view CoverPicture(int itemId) {
    // Item 7 gets 7 % 4 + 1 = 4, "cover-4.jpg".
    return Asset("cover-" + std::to_string(itemId % 4 + 1) + ".jpg");
}

void SendNotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content(ErrorPage(404), kUtf8Html);
}

std::string SimplePage(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n" + std::string(CharsetMeta(Charset::Utf8)) +
           "\r\n<title>" + title + "</title>\r\n</head>\r\n<body>\r\n" + body +
           "\r\n</body>\r\n</html>\r\n";
}

// The collection-API sources: "/api/<source>/api.php/provide/vod/".
constexpr const char* kApiAddress = R"(/api/([a-z]+)/api\.php/provide/vod/?)";

// Site n's pages: "/s7/search.asp" is site 7's "/search.asp".
constexpr const char* kSitePath = R"(/s([0-9]{1,2})(/.*))";

// The request matches the site's search address: its path and, when the address has
// one, its query field "m".
bool IsSearchAddress(const SiteForm& site, const std::string& rest, const httplib::Request& req) {
    // The search path may hold one "name=value" pair. For "/index.php?m=vod-search" the path must
    // be "/index.php" and the parameter m "vod-search"; further parameters of the request do not
    // matter. A path without "?" is compared whole.
    std::string_view searchPath = site.searchPath;
    std::size_t question = searchPath.find('?');
    if (rest != searchPath.substr(0, question)) return false;
    if (question == std::string_view::npos) return true;
    std::string_view query = searchPath.substr(question + 1);  // "m=vod-search"
    std::size_t equals = query.find('=');
    return req.get_param_value(std::string(query.substr(0, equals))) == query.substr(equals + 1);
}

// "vod-type-id-16.html" -> 16; 0 when the value has another form.
int NumberIn(const std::string& value, const std::string& prefix) {
    // At most six digits, so std::stoi cannot overflow. The regex must match the whole tail:
    // "16.html?x" gives 0.
    static const std::regex kNumber(R"(([0-9]{1,6})\.html)");
    if (value.rfind(prefix, 0) != 0) return 0;
    std::smatch match;
    // A named string, because the match refers into it.
    std::string tail = value.substr(prefix.size());
    return std::regex_match(tail, match, kNumber) ? std::stoi(match[1].str()) : 0;
}

}  // namespace

// The state behind SampleWeb. Route handlers capture a pointer to it, so it must stay at one
// address, which its allocation on the heap ensures, and outlive the server's threads.
struct SampleWeb::Impl {
    httplib::Server server;
    // Built from the server and declared after it, so destroyed before it; the same holds for
    // streams.
    std::optional<ListeningServer> listening;
    int port = 0;
    std::string root;

    // Guards stopping, the three delay maps, played and mediaServed, which handlers and the public
    // methods use from different threads.
    std::mutex mutex;
    std::condition_variable wake;
    // Set once, by the destructor; delays then end early and their requests get 503.
    bool stopping = false;
    // By site number: delays holds up searches, detailDelays the detail pages. pageDelays is keyed
    // by a piece of the request target.
    std::map<int, std::chrono::milliseconds> delays;
    std::map<int, std::chrono::milliseconds> detailDelays;
    std::map<std::string, std::chrono::milliseconds> pageDelays;
    std::vector<std::string> played;
    FeedbackBoard board;
    // Paths below "/media/", in the order they were logged, repeats included.
    std::vector<std::string> mediaServed;
    std::unique_ptr<TestStreams> streams;

    void Route();
    void RoutePagesAndPictures();
    void RoutePlaying();
    void RouteSitesAndApis();
    void RouteSideWindowPages();
    void HandleSiteGet(const SiteForm& site, const std::string& rest, const httplib::Request& req,
                       httplib::Response& res);
    void Search(const SiteForm& site, const httplib::Request& req, httplib::Response& res);
    void Api(const std::string& source, const httplib::Request& req, httplib::Response& res);
    // Waits out the site's delay in one of the maps; false when the server stops meanwhile.
    bool WaitDelay(const std::map<int, std::chrono::milliseconds>& siteDelays, int site);
    // The rankings' and slides' pages: their own routes, delayed on request.
    void RouteListsAndCarousels();
    bool WaitPageDelay(const std::string& target);
};

void SampleWeb::Impl::Route() {
    RoutePagesAndPictures();
    RoutePlaying();
    RouteSitesAndApis();
    RouteListsAndCarousels();
    RouteSideWindowPages();
    // Unrouted addresses and other failures get a small page rather than an empty body.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Fills the empty 503 of an interrupted delay; pages from SendNotFound already have a body
        // and are kept.
        if (res.body.empty()) res.set_content(ErrorPage(res.status), kUtf8Html);
    });
}

// The probe, the configuration documents, the pictures and covers, the download page.
void SampleWeb::Impl::RoutePagesAndPictures() {
    using httplib::Request;
    using httplib::Response;
    server.Get("/probe", [](const Request&, Response& res) {
        SendPage(res, Charset::Utf8, SimplePage("probe", "ok"));
    });
    server.Get(R"(/config/([a-z]+)\.html)", [this](const Request& req, Response& res) {
        std::optional<std::string> document = ConfigDocument(req.matches[1].str(), root);
        document ? SendPage(res, Charset::Gbk, *document) : SendNotFound(res);
    });
    server.Get(R"(/img/([-a-z]+\.jpg))", [](const Request& req, Response& res) {
        std::string_view picture = Asset(req.matches[1].str());
        picture.empty() ? SendNotFound(res) : res.set_content(std::string(picture), "image/jpeg");
    });
    server.Get(R"(/download\.html)", [](const Request&, Response& res) {
        SendPage(res, Charset::Utf8,
                 SimplePage("栗舟下载",
                            "<h1>栗舟 v1.7</h1>\r\n<p><a href=\"/download/lizhou-1.7.zip\">"
                            "下载栗舟 v1.7</a></p>"));
    });
    server.Get(R"(/covers/([0-9]{1,4})\.jpg)", [](const Request& req, Response& res) {
        // The pattern allows four digits at most, so std::stoi cannot fail; numbers that are no
        // catalogue id get 404.
        int id = std::stoi(req.matches[1].str());
        ItemById(id) ? res.set_content(std::string(CoverPicture(id)), "image/jpeg")
                     : SendNotFound(res);
    });
}

// The parse interfaces, the share pages, the media and the played log.
void SampleWeb::Impl::RoutePlaying() {
    using httplib::Request;
    using httplib::Response;
    // The raw target is passed on rather than parsed parameters, because an episode address stands
    // in it unencoded and parameter parsing would cut it at an "&".
    server.Get(R"(/jx([1-5])/)", [](const Request& req, Response& res) {
        SendPage(res, Charset::Utf8,
                 ParsePage(std::stoi(req.matches[1].str()), ReceivedAddress(req.target)));
    });
    server.Get("/jx/", [](const Request& req, Response& res) {
        SendPage(res, Charset::Utf8, OtherEndpointPage(ReceivedAddress(req.target)));
    });
    // The code is limited to lower-case letters and digits, which lets SharePage put it into
    // markup and script as it is.
    server.Get(R"(/(?:share|kuyun/play)/([a-z0-9]+))", [](const Request& req, Response& res) {
        SendPage(res, Charset::Utf8, SharePage(req.matches[1].str()));
    });
    server.Get(R"(/media/(.+))", [this](const Request& req, Response& res) {
        std::optional<MediaFile> media = MediaAt(req.matches[1].str());
        // Returns before the logging, so mediaServed holds only paths that MediaAt knows.
        if (!media) return SendNotFound(res);
        {
            // The block ends the lock before WaitPageDelay, which locks the same mutex; holding it
            // across that call would deadlock.
            std::lock_guard lock(mutex);
            mediaServed.push_back(req.matches[1].str());
        }
        // Logged when asked for: a player that gives up on a slow segment still asked for it.
        if (!WaitPageDelay(req.target)) return void(res.status = 503);
        AllowAnyOrigin(res);
        res.set_content(std::string(media->bytes), media->contentType);
    });
    server.Get("/played", [this](const Request& req, Response& res) {
        // "/played?jx=2" is logged as "jx=2", undecoded; a request without a query logs an empty
        // entry.
        std::size_t question = req.target.find('?');
        {
            std::lock_guard lock(mutex);
            played.push_back(question == std::string::npos ? "" : req.target.substr(question + 1));
        }
        AllowAnyOrigin(res);
        res.set_content("ok", "text/plain");
    });
}

// The sixteen sites' pages and searches, and the collection-API sources.
void SampleWeb::Impl::RouteSitesAndApis() {
    using httplib::Request;
    using httplib::Response;
    server.Get(kSitePath, [this](const Request& req, Response& res) {
        const SiteForm* site = FormOfSite(std::stoi(req.matches[1].str()));
        site ? HandleSiteGet(*site, req.matches[2].str(), req, res) : SendNotFound(res);
    });
    server.Post(kSitePath, [this](const Request& req, Response& res) {
        const SiteForm* site = FormOfSite(std::stoi(req.matches[1].str()));
        if (site && IsSearchAddress(*site, req.matches[2].str(), req)) {
            Search(*site, req, res);
        } else {
            SendNotFound(res);
        }
    });
    server.Get(kApiAddress,
               [this](const Request& req, Response& res) { Api(req.matches[1].str(), req, res); });
    server.Get(std::string(kXmlApiPath), [this](const Request& req, Response& res) {
        const std::string ac = req.get_param_value("ac"), wd = req.get_param_value("wd"),
                          ids = req.get_param_value("ids"), pg = req.get_param_value("pg");
        res.set_content(XmlApiAnswer({ac, wd, ids, pg}, root), "text/xml");
    });
}

// The feedback board, the song pages and the about window's pages.
void SampleWeb::Impl::RouteSideWindowPages() {
    using httplib::Request;
    using httplib::Response;
    // Handlers take a copy of this lambda, because they outlive the function that defines it.
    auto send = [](Response& res, const FeedbackBoard::Answer& answer) {
        if (!answer.setCookie.empty()) res.set_header("Set-Cookie", answer.setCookie);
        res.set_content(answer.body, answer.contentType);
    };
    server.Get("/code.php", [this, send](const Request& req, Response& res) {
        req.get_param_value("act") == "yes"
            ? send(res, board.Captcha(req.get_header_value("Cookie")))
            : SendNotFound(res);
    });
    server.Post("/add_do.php", [this, send](const Request& req, Response& res) {
        send(res, board.Post(req.body, req.get_header_value("Cookie")));
    });
    server.Get(std::string(kSongPagePrefix) + "/song/",
               [](const Request&, Response& res) { SendPage(res, Charset::Utf8, SongPage()); });
    server.Get(kSongClipPath,
               [](const Request&, Response& res) { res.set_content(SongClip(), "audio/wav"); });
    server.Get(kStopPath,
               [](const Request&, Response& res) { SendPage(res, Charset::Utf8, StopPage()); });
    server.Get(kContactPath,
               [](const Request&, Response& res) { SendPage(res, Charset::Utf8, ContactPage()); });
    server.Get(kUserGroupPath, [](const Request&, Response& res) {
        SendPage(res, Charset::Utf8, UserGroupPage());
    });
}

// Tries the address as search, detail page, cover and category, in this order, and answers 404
// when none fits. Detail and category pages both live at "/" and differ by the prefix of parameter
// m: "vod-detail-id-16.html" or "vod-type-id-16.html".
void SampleWeb::Impl::HandleSiteGet(const SiteForm& site, const std::string& rest,
                                    const httplib::Request& req, httplib::Response& res) {
    if (IsSearchAddress(site, rest, req)) {
        // A search address opened without a form: the empty result page.
        SendPage(res, site.charset, ResultPage(site, "搜索", {}));
        return;
    }
    int detailId = NumberIn(req.get_param_value("m"), "vod-detail-id-");
    const CatalogueItem* item = ItemById(detailId);
    if (rest == "/" && item && CarriedBy(*item, site.number)) {
        if (!WaitDelay(detailDelays, site.number)) {
            res.status = 503;
            return;
        }
        SendPage(res, site.charset, DetailPage(site, *item, root));
        return;
    }
    // Covers some pages give as a path below the site.
    if (IsUploadCoverPath(rest)) {
        res.set_content(std::string(CoverPicture(kUploadCoverItem)), "image/jpeg");
        return;
    }
    int typeId = NumberIn(req.get_param_value("m"), "vod-type-id-");
    if (rest == "/" && typeId != 0 && !CategoryName(typeId).empty()) {
        SendPage(res, site.charset,
                 ResultPage(site, CategoryName(typeId), ListCategory(site.number, typeId)));
        return;
    }
    SendNotFound(res);
}

void SampleWeb::Impl::Search(const SiteForm& site, const httplib::Request& req,
                             httplib::Response& res) {
    // Waits before the search is done, on the pool thread of this request; false means shutdown,
    // answered with 503.
    if (!WaitDelay(delays, site.number)) {
        res.status = 503;
        return;
    }
    // A body without the site's field searches for nothing, as the real forms did.
    std::string word = FormField(req.body, site.wordField).value_or("");
    // GBK sites send the word in GBK, while the heading and the catalogue search get UTF-8.
    // SendPage converts the finished page back.
    if (site.charset == Charset::Gbk) word = web::TextToUtf8(word);
    std::string heading = "搜索“" + word + "”的结果";
    SendPage(res, site.charset, ResultPage(site, heading, SearchSite(site.number, word)));
}

// Chooses the answer by source name: broken, mirrored, streams, then the good one; other names get
// 404. Page delays apply to the good source alone, because the others return before the wait.
void SampleWeb::Impl::Api(const std::string& source, const httplib::Request& req,
                          httplib::Response& res) {
    constexpr const char* kJson = "application/json; charset=utf-8";
    if (source == kBrokenApi) return res.set_content(BrokenApiAnswer(), kJson);
    if (const auto mirrored =
            ApiMirrorAnswer(source, req.get_param_value("ac"), req.get_param_value("wd"),
                            req.get_param_value("ids"), req.get_param_value("pg"), root))
        return res.set_content(*mirrored, kJson);
    if (source == kStreamsApi)
        return res.set_content(req.has_param("ids")
                                   ? StreamsDetail(req.get_param_value("ids"), root)
                                   : StreamsVideoList(req.get_param_value("wd"), root),
                               kJson);
    if (source != kGoodApi) return SendNotFound(res);
    if (!WaitPageDelay(req.target)) return void(res.status = 503);
    // The presence of ids is enough for a detail answer, even with an empty value or another ac;
    // otherwise wd and pg select a list.
    if (req.get_param_value("ac") == "detail" || req.has_param("ids"))
        return res.set_content(ApiDetail(req.get_param_value("ids"), root), kJson);
    res.set_content(ApiVideoList(req.get_param_value("wd"), root, req.get_param_value("pg")),
                    kJson);
}

void SampleWeb::Impl::RouteListsAndCarousels() {
    using httplib::Request;
    using httplib::Response;
    server.Get("/douban/j/search_subjects", [this](const Request& req, Response& res) {
        if (!WaitPageDelay(req.target)) return void(res.status = 503);
        res.set_content(DoubanAnswer(req.get_param_value("type"), req.get_param_value("tag"),
                                     req.get_param_value("sort"), root),
                        "application/json; charset=utf-8");
    });
    server.Get("/maoyan/films", [this](const Request& req, Response& res) {
        // The wait precedes the check of showType, so a 404 is delayed too.
        if (!WaitPageDelay(req.target)) return void(res.status = 503);
        req.get_param_value("showType") == "1" ? res.set_content(MaoyanPage(root), kUtf8Html)
                                               : SendNotFound(res);
    });
    server.Get(R"(/slides/([A-Za-z]+)(/.*))", [this](const Request& req, Response& res) {
        if (!WaitPageDelay(req.target)) return void(res.status = 503);
        const auto page = SlidePage(req.matches[1].str(), req.matches[2].str(), root);
        // No charset in the header: the pages' meta tags say it (two iQIYI pages say nothing).
        page ? res.set_content(*page, "text/html") : SendNotFound(res);
    });
    server.Get(R"(/preview/([-a-z0-9]+\.jpg))", [](const Request& req, Response& res) {
        std::string_view picture = Asset(req.matches[1].str());
        picture.empty() ? SendNotFound(res) : res.set_content(std::string(picture), "image/jpeg");
    });
    // Where the lists' and carousels' links lead.
    server.Get(R"(/(?:watch|douban/subject|maoyan/films)/.+)", [](const Request& req,
                                                                  Response& res) {
        // The path comes from the client and may hold markup, so it is escaped before it is shown.
        SendPage(res, Charset::Utf8, SimplePage("栗舟示例", "<p>" + HtmlEscape(req.path) + "</p>"));
    });
}

// Waits for the longest delay whose part occurs in the target; delays do not add up. With
// "/douban/" at 200 ms and "sort=rank" at 500 ms, a request holding both waits 500 ms. Returns
// false when the server is stopping. Parts are compared with the raw target, so encoded characters
// must be given encoded.
bool SampleWeb::Impl::WaitPageDelay(const std::string& target) {
    std::unique_lock lock(mutex);
    std::chrono::milliseconds delay{0};
    for (const auto& [part, wait] : pageDelays)
        if (target.find(part) != std::string::npos) delay = std::max(delay, wait);
    if (delay.count() <= 0) return !stopping;
    // wait_for releases the mutex while it sleeps, so other handlers and the setters go on. It
    // returns the predicate's value: true on shutdown, which is negated, and false when the time
    // has run out.
    return !wake.wait_for(lock, delay, [this] { return stopping; });
}

// The map is passed by reference and read once the mutex is held, since a setter may change it
// meanwhile. A changed delay does not affect a wait already running.
bool SampleWeb::Impl::WaitDelay(const std::map<int, std::chrono::milliseconds>& siteDelays,
                                int site) {
    std::unique_lock lock(mutex);
    auto delay = siteDelays.find(site);
    if (delay == siteDelays.end() || delay->second.count() <= 0) return !stopping;
    return !wake.wait_for(lock, delay->second, [this] { return stopping; });
}

SampleWeb::SampleWeb(int port) : impl_(std::make_unique<Impl>()) {
    // One request per connection: an idle kept-alive connection would hold a pool thread
    // and the shutdown for seconds. A delayed site holds its thread for the whole delay,
    // also when the client has gone, so the pool is generous.
    impl_->server.set_keep_alive_max_count(1);
    // The server takes ownership of the pool and deletes it when listening ends.
    impl_->server.new_task_queue = [] { return new httplib::ThreadPool(kPoolThreads); };
    // Routes are registered and streams built before the listener exists, so no request meets a
    // half-filled route table.
    impl_->Route();
    impl_->streams = std::make_unique<TestStreams>(impl_->server);
    impl_->listening.emplace(impl_->server, port, "sample web");
    // Read back from the listener instead of copied from the argument, so root names the port
    // really in use.
    impl_->port = impl_->listening->Port();
    impl_->root = "http://127.0.0.1:" + std::to_string(impl_->port);
}

// Without the wake-up, handlers asleep in a delay would hold their pool threads until the delay
// ran out, so it comes before the two stops.
SampleWeb::~SampleWeb() {
    {
        // Setting the flag under the mutex keeps a handler from missing the wake-up between its
        // test of stopping and its sleep.
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    impl_->streams->Stop();
    impl_->listening->Stop();
}

int SampleWeb::Port() const { return impl_->port; }

std::string SampleWeb::Root() const { return impl_->root; }

// The qualifier is needed: inside the class the member of the same name hides the free function.
std::string SampleWeb::SiteRoot(int site) const { return sampleweb::SiteRoot(impl_->root, site); }

std::string SampleWeb::AdvertRoot() const { return impl_->streams->AdvertRoot(); }

void SampleWeb::WriteSettings(const std::filesystem::path& iniFile, const std::string& configName,
                              ApiSites apiSites) const {
    // Checked before the file is opened, because opening truncates it; a wrong name thus leaves
    // existing settings alone.
    if (!IsConfigName(configName)) {
        throw std::invalid_argument("sample web: no configuration document \"" + configName + "\"");
    }
    std::ofstream out(iniFile, std::ios::binary | std::ios::trunc);
    // The flags turn on, in order, the API sites, the XML source and the streams source.
    // WithStreams gives true, false, true; Everything gives true for the three.
    out << SettingsText(impl_->root, configName, apiSites != ApiSites::None,
                        apiSites == ApiSites::WithXml || apiSites == ApiSites::Everything,
                        apiSites == ApiSites::WithStreams || apiSites == ApiSites::Everything);
    // Flushing brings write errors out here; a file that could not be opened also ends in this
    // exception.
    if (!out.flush()) {
        throw std::runtime_error("sample web: cannot write " + iniFile.string());
    }
}

std::string SampleWeb::LastCaptchaCode() const { return impl_->board.LastCode(); }

int SampleWeb::CaptchasIssued() const { return impl_->board.CaptchasIssued(); }

std::vector<FeedbackPost> SampleWeb::FeedbackPosts() const { return impl_->board.Posts(); }

std::vector<std::string> SampleWeb::PlayedReports() const {
    // The copy is made before the lock ends, so the caller's list does not change while handlers
    // log on.
    std::lock_guard lock(impl_->mutex);
    return impl_->played;
}

std::vector<std::string> SampleWeb::MediaServed() const {
    // Also lists requests whose delay was cut short and that got 503 instead of media.
    std::lock_guard lock(impl_->mutex);
    return impl_->mediaServed;
}

// Takes effect for searches that begin their wait afterwards; zero removes the delay. Sites not
// set answer at once.
void SampleWeb::SetSiteDelay(int site, std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->delays[site] = delay;
}

void SampleWeb::SetPageDelay(const std::string& part, std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->pageDelays[part] = delay;
}

// Independent of SetSiteDelay: a slow search leaves the site's detail pages quick, and the other
// way round.
void SampleWeb::SetDetailDelay(int site, std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->detailDelays[site] = delay;
}

}  // namespace sampleweb
