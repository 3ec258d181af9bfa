// The edge between the core's texts and Qt's strings: every character crosses it whole,
// a character beyond the BMP (a surrogate pair in a QString) included.
#include <gtest/gtest.h>

#include <QString>

#include "widgets/qt_text.h"

namespace {

TEST(QtText, EveryCharacterCrossesTheEdgeWhole) {
    struct Case {
        const char* name;
        QString shown;
        Text text;
    };
    const Case cases[] = {
        {"GBK", QStringLiteral(u"卧龙资源"), "\xCE\xD4\xC1\xFA\xD7\xCA\xD4\xB4"},
        {"emoji", QStringLiteral(u"🎬卧龙资源"), "\x94\x39\xC1\x30\xCE\xD4\xC1\xFA\xD7\xCA\xD4\xB4"},
        {"emoji sequence", QStringLiteral(u"🏳️‍🌈"),
         "\x94\x39\xC8\x31\x84\x31\x82\x35\x81\x36\xA4\x39\x94\x39\xB0\x36"},
        {"euro and a GBK private-use character", QStringLiteral(u"€\uE7C7"), "\x80\xA8\xBC"},
        {"GB18030's character at A8 BC", QStringLiteral(u"ḿ"), "\x81\x35\xF4\x37"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(widgets::ToText(c.shown), c.text);
        EXPECT_EQ(widgets::ToQString(c.text), c.shown);
    }
    // Half a surrogate pair is no character: what GBK makes of an unknown one, "?".
    EXPECT_EQ(widgets::ToText(QString(QChar(0xD83D)) + QStringLiteral(u"a")), "?a");
}

}  // namespace
