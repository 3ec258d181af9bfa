/*
 * Words a failed database open for the user: DatabaseCause weighs the SQLite code, then the system
 * error, and asks the file system itself only when that error is 0. SystemCause turns an errno,
 * given or probed, into its phrase.
 */
#include "history/fault_cause.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "extract/gbk_literal.h"

namespace history {
namespace {

struct SystemText {
    int error;
    const char* text;
};

constexpr SystemText kSystemTexts[] = {
    {ENOENT, "文件夹不存在"_gbk},
    {ENOTDIR, "路径中有一个不是文件夹"_gbk},
    {EACCES, "没有读写权限"_gbk},
    {EPERM, "没有读写权限"_gbk},
    {ENOSPC, "磁盘已满"_gbk},
    {EDQUOT, "磁盘配额已用完"_gbk},
    {EROFS, "磁盘只读"_gbk},
    {EIO, "磁盘读写出错"_gbk},
    {EISDIR, "同名的是一个文件夹"_gbk},
    {ENAMETOOLONG, "路径太长"_gbk},
};

// What the file system says about the file when SQLite gave no system error: the first
// missing step of its folder, or no rights to the folder or the file.
int ProbeFile(const std::filesystem::path& file) {
    std::error_code ignored;
    // A bare file name has no parent path; its folder is the current one.
    const auto folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(folder, ignored))
        return std::filesystem::exists(folder, ignored) ? ENOTDIR : ENOENT;
    if (std::filesystem::exists(file, ignored)) {
        if (std::filesystem::is_directory(file, ignored)) return EISDIR;
        return ::access(file.c_str(), R_OK | W_OK) == 0 ? 0 : errno;
    }
    // The file is not there yet, so creating it takes write and search rights on the folder.
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace

Text SystemCause(int systemError) {
    for (const SystemText& known : kSystemTexts)
        if (known.error == systemError) return known.text;
    return "系统错误 "_gbk + std::to_string(systemError);
}

Text DatabaseCause(int sqliteCode, int systemError, const std::filesystem::path& file) {
    // Extended codes keep the primary one in the low byte: SQLITE_CANTOPEN_ISDIR, 526, gives 14,
    // SQLITE_CANTOPEN.
    const int primary = sqliteCode & 0xff;
    if (primary == SQLITE_FULL) return "磁盘已满"_gbk;
    if (systemError != 0) return SystemCause(systemError);
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY || primary == SQLITE_PERM ||
        primary == SQLITE_IOERR) {
        // A probe of 0 found no obstacle, so the SQLite code decides below.
        if (const int probed = ProbeFile(file)) return SystemCause(probed);
        if (primary == SQLITE_READONLY) return "文件只读"_gbk;
    }
    if (primary == SQLITE_BUSY) return "另一个程序一直占用着它"_gbk;
    // The whole code is shown, extended part included, as the primary one alone would tell less.
    return "数据库错误 "_gbk + std::to_string(sqliteCode) + " (" + sqlite3_errstr(sqliteCode) + ")";
}

}  // namespace history
