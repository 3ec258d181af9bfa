/*
 * Makes an empty folder under the system's temporary directory and deletes it with the object. Two
 * objects made with the same word in one test get the same path, and the second empties it.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace testsupport {

ScratchFolder::ScratchFolder(const std::string& what) {
    std::string name = "lizhou-" + what + "-" + std::to_string(::getpid());
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        std::string inTest = std::string(test->test_suite_name()) + "-" + test->name();
        // A slash left in would make path_ a nested path, and the destructor would remove only its
        // last part.
        std::replace(inTest.begin(), inTest.end(), '/', '-');  // parameterised tests' names
        name += "-" + inTest;
    }
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier process with the same id may have left; this form throws if it can't.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;  // a file still open elsewhere must not end the test
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
