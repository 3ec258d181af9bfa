// The start-up and search core against the sample web, as the program runs in the demo.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/remote_config.h"
#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "search/recording_sink.h"
#include "search/search_worker.h"
#include "search/site_table.h"
#include "support/sample_settings.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// GoogleTest builds a new fixture for each test, so the delay one test sets on its sample web does
// not carry over into another.
class SampleWebTest : public ::testing::Test {
protected:
    base::Settings SettingsFor(const std::string& configName) {
        return testsupport::SampleSettings(web_, configName);
    }

    sampleweb::SampleWeb web_;
};

// The document's name is the only thing that differs between the cases, so a wrong mode points at
// the decision or at that one document.
TEST_F(SampleWebTest, EachConfigurationDocumentGivesItsRunMode) {
    struct Case {
        const char* name;
        base::RunMode mode;
    };
    const Case cases[] = {
        {"normal", base::RunMode::Normal},
        {"end", base::RunMode::End},
        {"update", base::RunMode::ForcedUpdate},
        {"notice", base::RunMode::ServiceNotice},
    };
    for (const auto& c : cases) {
        const auto config = base::FetchRemoteConfig(SettingsFor(c.name));
        EXPECT_EQ(base::DecideRunMode(config), c.mode) << c.name;
        // rfind with a start position of 0 can match only at the very front, so a result of 0
        // means "begins with". Unlike find, it does not scan the rest of the string.
        EXPECT_EQ(config.xzdz.rfind(web_.Root(), 0), 0u) << c.name;
        EXPECT_NE(config.tz1.find("\r\n"), Text::npos) << "the notice's / became line breaks";
        EXPECT_EQ(config.jx[2], web_.Root() + "/jx3/?url=");
    }
}

TEST_F(SampleWebTest, SearchFindsRowsOnSeveralSitesInTableOrder) {
    const auto settings = SettingsFor("normal");
    auto sink = std::make_shared<testsites::RecordingSink>();
    search::SearchWorker worker;
    worker.Start({settings.siteRoots, {}, "星河"_gbk}, search::ReportDirectly(sink));
    worker.Join();

    int rows = 0;
    int lastSite = 0;
    std::set<int> sites;
    for (const auto& event : sink->Events()) {
        if (!event.starts_with("row ")) continue;
        ++rows;
        // "row N|title|site|address|category|updated"
        std::vector<std::string> cells;
        // Skips the four characters of "row ", so the first cell is the bare number.
        std::size_t from = 4;
        for (auto bar = event.find('|', from);; bar = event.find('|', from)) {
            // On the last cell bar is npos. npos - from is then a huge count, which substr cuts at
            // the end of the string. The push therefore has to come before the break, or the sixth
            // cell would be lost.
            cells.push_back(event.substr(from, bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        ASSERT_EQ(cells.size(), 6u) << event;
        EXPECT_EQ(cells[0], std::to_string(rows));
        EXPECT_NE(cells[1].find("星河"_gbk), std::string::npos) << event;
        const auto* site = search::SiteByName(cells[2]);
        ASSERT_NE(site, nullptr) << event;
        // Equal numbers are allowed because one site can give several rows. Only a step back in
        // the table fails.
        EXPECT_GE(site->number, lastSite) << "sites come in table order";
        lastSite = site->number;
        sites.insert(site->number);
        EXPECT_EQ(cells[3].rfind(settings.SiteRoot(site->number) + "/", 0), 0u) << event;
        EXPECT_FALSE(cells[4].empty()) << event;
        EXPECT_FALSE(cells[5].empty()) << event;
    }
    EXPECT_GE(sites.size(), 3u);
    const auto events = sink->Events();
    ASSERT_GE(events.size(), 2u);
    // The message is built from the rows counted above, so a final count that disagrees with the
    // rows shown fails here.
    EXPECT_EQ(events[events.size() - 2], "final " + search::FinalMessage(rows, "星河"_gbk));
    EXPECT_EQ(events.back(), "caption 搜全网"_gbk);
}

TEST_F(SampleWebTest, StopWhileASiteIsSlowReturnsAtOnce) {
    const auto settings = SettingsFor("normal");
    // Ten seconds is far beyond the limits below, so the test passes only if the request is given
    // up, not waited out.
    web_.SetSiteDelay(2, milliseconds(10000));
    auto sink = std::make_shared<testsites::RecordingSink>();
    search::SearchWorker worker;
    worker.Start({settings.siteRoots, {}, "星河"_gbk}, search::ReportDirectly(sink));
    ASSERT_TRUE(sink->WaitForEvent(std::string("status ") + search::Sites()[0].statusText,
                                   milliseconds(5000)));
    std::this_thread::sleep_for(milliseconds(600));  // the pause, then site 2's request hangs

    const auto start = Clock::now();
    worker.Stop();
    EXPECT_LT(Clock::now() - start, milliseconds(300));
    // Taken before Join, so a report that slips out while the worker winds down shows up as a
    // difference below.
    const auto eventsAtStop = sink->Events();
    worker.Join();
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_EQ(sink->Events(), eventsAtStop);
    // A site's status comes once its page has arrived, so site 2's text must be missing while its
    // answer is still held back.
    for (const auto& event : eventsAtStop)
        EXPECT_NE(event, std::string("status ") + search::Sites()[1].statusText);
}

}  // namespace
