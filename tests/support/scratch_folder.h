#pragma once
// A fresh folder for a test's files below the system's temporary folder, removed with all
// it holds when the object goes. Its name holds the process and, inside a test, the test's
// name, so tests that run at once never share one.
#include <filesystem>
#include <string>

namespace testsupport {

class ScratchFolder final {
public:
    // "lizhou-WHAT-PID" (with "-SUITE-TEST" inside a test), made anew and empty.
    explicit ScratchFolder(const std::string& what);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // A file or folder in it (not made).
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

}  // namespace testsupport
