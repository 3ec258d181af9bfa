/*
 * Converts between the core's texts and Qt strings by way of UTF-8, handing over explicit lengths
 * so that no end is sought at a zero byte.
 */
#include "widgets/qt_text.h"

#include "web/encoding.h"

namespace widgets {

QString ToQString(const Text& text) {
    const std::string utf8 = web::TextToUtf8(text);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Text ToText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return web::Utf8ToText(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

}  // namespace widgets
