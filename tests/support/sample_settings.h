#pragma once
// The settings the program reads when its lizhou.ini points at the sample web: the file
// written to a scratch folder and loaded. Header-only: the tests that use it link the
// sample web already.
#include <string>

#include "base/settings.h"
#include "sampleweb/sample_web.h"
#include "support/scratch_folder.h"

namespace testsupport {

inline base::Settings SampleSettings(
    const sampleweb::SampleWeb& web, const std::string& configName = "normal",
    sampleweb::SampleWeb::ApiSites apiSites = sampleweb::SampleWeb::ApiSites::None) {
    const ScratchFolder folder("sample-settings");
    web.WriteSettings(folder / "lizhou.ini", configName, apiSites);
    return base::Settings::Load(folder / "lizhou.ini");
}

}  // namespace testsupport
