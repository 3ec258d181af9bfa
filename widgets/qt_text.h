#pragma once
// The edge between the core's texts (GB18030 keeping GBK whole) and Qt's strings: every
// character crosses it whole.
#include <QString>

#include "extract/text.h"

namespace widgets {

QString ToQString(const Text& text);
Text ToText(const QString& text);

}  // namespace widgets
