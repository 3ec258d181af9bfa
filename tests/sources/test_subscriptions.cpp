// The subscriptions' lines in lizhou.ini and a reading applied to the list: what a
// subscription adds, switches off and on again, and what it leaves to the user.
#include <gtest/gtest.h>

#include "base/ini_text.h"
#include "sources/subscriptions.h"

namespace {

using sources::RefreshLine;
using sources::SubscriptionBook;

sources::SubscriptionReading Reading(const SubscriptionBook& book, const std::string& lines) {
    return {book.All().at(0), {}, sources::ReadImport(lines)};
}

std::vector<std::string> Said(const sources::RefreshOutcome& outcome) {
    std::vector<std::string> said;
    for (const auto& line : outcome.lines)
        said.push_back(std::string(sources::RefreshKindName(line.kind)) + " " + line.source);
    return said;
}

TEST(SubscriptionBook, KeepsTheUsersLinesAndReadsItsOwnBack) {
    base::IniText ini(
        "[subscriptions]\r\n; my lists\r\nlist=http://list.test/tv.json?key=1\r\nnot an "
        "address=ftp://x\r\n"
        "[subscribed]\r\n;refreshed 1000\r\nA=list|on|http://a.test/\r\nbroken line\r\n");
    auto book = SubscriptionBook::FromIni(ini);
    ASSERT_EQ(book.All().size(), 1u);
    EXPECT_EQ(book.All()[0].address, "http://list.test/tv.json?key=1")
        << "a subscription's query is its own";
    EXPECT_EQ(book.LastRefresh(), 1000);
    EXPECT_TRUE(book.RefreshDue(1000 + sources::kRefreshEverySeconds));
    EXPECT_FALSE(book.RefreshDue(1000 + sources::kRefreshEverySeconds - 1));
    EXPECT_TRUE(book.RefreshDue(999)) << "a clock set back does not stop the readings";
    EXPECT_EQ(book.Remember("http://LIST.test/tv.json?key=1/", "other"), "list")
        << "the same address once";
    EXPECT_EQ(book.Remember("http://two.test/a.json", "li|st"), "li_st");
    book.SetLastRefresh(2000);
    book.WriteInto(ini);
    EXPECT_EQ(ini.Content(),
              "[subscriptions]\r\n; my "
              "lists\r\nlist=http://list.test/tv.json?key=1\r\nli_st=http://two.test/a.json\r\n"
              "not an address=ftp://x\r\n[subscribed]\r\n;refreshed "
              "2000\r\nA=list|on|http://a.test/\r\n");
    EXPECT_TRUE(SubscriptionBook::FromIni(base::IniText("")).All().empty());
    EXPECT_FALSE(SubscriptionBook::FromIni(base::IniText("")).RefreshDue(0)) << "nothing to read";
}

TEST(SubscriptionRefresh, AddsSwitchesOffAndOnAgainAndLeavesTheUsersChanges) {
    sources::SourceList list;
    SubscriptionBook book;
    book.Remember("http://list.test/tv.json", "list");
    const auto first = sources::ApplyRefresh(
        list, book, {Reading(book, "A=http://a.test/\nB=http://b.test/\nC=http://c.test/\n")});
    EXPECT_EQ(Said(first), (std::vector<std::string>{"added A", "added B", "added C"}));

    // The user switches B off, deletes C; the list drops A, B and C and brings D.
    list.SetOn(*list.IndexOf("B"), false);
    list.Remove(*list.IndexOf("C"));
    const auto second = sources::ApplyRefresh(list, book, {Reading(book, "D=http://d.test/\n")});
    EXPECT_EQ(Said(second), (std::vector<std::string>{"off A", "kept B", "added D"}));
    EXPECT_FALSE(list.All()[*list.IndexOf("A")].on);
    EXPECT_FALSE(list.IndexOf("C")) << "deleted by the user: stays deleted";

    // A comes back: on again; C comes back: still the user's deletion.
    const auto third = sources::ApplyRefresh(
        list, book, {Reading(book, "A=http://a.test\nC=http://c.test/\nD=http://d.test/\n")});
    EXPECT_EQ(Said(third), (std::vector<std::string>{"added A", "kept B"}));
    EXPECT_TRUE(list.All()[*list.IndexOf("A")].on);

    // An address the user already has under another name is not added twice.
    list.Add("mine", "http://e.test/");
    const auto fourth = sources::ApplyRefresh(
        list, book, {Reading(book, "A=http://a.test/\nD=http://d.test/\nE=http://e.test\n")});
    EXPECT_EQ(Said(fourth), (std::vector<std::string>{"kept B"}));

    // Unreadable: nothing changes, the reason is given.
    const auto copy = list;
    auto failed = Reading(book, "no list here");
    const auto fifth =
        sources::ApplyRefresh(list, book, {failed, {book.All()[0], "no whole 2xx answer", {}}});
    EXPECT_TRUE(fifth.lines.empty());
    ASSERT_EQ(fifth.failures.size(), 2u);
    EXPECT_FALSE(fifth.failures[0].why.empty());
    EXPECT_EQ(list.All().size(), copy.All().size());
}

}  // namespace
