#pragma once
// The edge between the core's GBK texts and Qt's strings.
#include <QString>

#include "extract/text.h"

namespace widgets {

QString ToQString(const Text& text);
Text ToText(const QString& text);

}  // namespace widgets
