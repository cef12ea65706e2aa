/*
 * Tests the passcard catalogue: turning a data directory into a normalized path, deriving a
 * passcard's title, folder and address from its path and first line, listing a directory tree into
 * parallel path and item vectors with read errors and a reason for an empty listing, and reading
 * the data directory from the current user's registry. Each test builds its input in a scratch
 * TempDir or ScratchRegistry, calls one catalogue function and compares the result. The helpers
 * build inputs that are hard to write inline: a file of 1.5 GiB, a junction, a read of an
 * environment variable. Listing order is only partly fixed, so comparisons sort or accept more
 * than one order.
 */
#include "catalogue/Passcards.h"

#include "support/ScratchRegistry.h"
#include "support/TempDir.h"
#include "toolkit/Text.h"

#include <gtest/gtest.h>
#include <winioctl.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <tuple>

namespace {

using testsupport::TempDir;

// A single ASCII letter becomes a drive root ("d" gives "d:\\"). A single digit or non-ASCII
// character only gets a backslash. "D:" stays drive-relative. An empty path stays empty rather
// than becoming "\\".
TEST(Passcards, NormalizeDirPath) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"C:\\Data\\RoboForm", "C:\\Data\\RoboForm\\"},
        {"C:\\Data\\RoboForm\\", "C:\\Data\\RoboForm\\"},
        {"d", "d:\\"},
        {"Z", "Z:\\"},
        {"D:", "D:"},
        {"1", "1\\"},
        {"é", "é\\"},
        {"C:\\Пароли", "C:\\Пароли\\"},
        {"微", "微\\"},
    };
    for (auto [dir, expected] : cases) EXPECT_EQ(expected, catalogue::NormalizeDirPath(dir)) << dir;
}

// Only a dot in the file name counts: "C:\\Data.d\\noext" keeps "noext" whole. The colon after a
// drive ends the directory part, so "D:x.rfp" gives "x". A name that is only ".rfp" gives an empty
// title.
TEST(Passcards, TitleIsTheFileNameWithoutItsLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Data\\Bank.rfp", "Bank"},
        {"C:\\Data\\my.bank.rfp", "my.bank"},
        {"C:\\Data.d\\noext", "noext"},
        {"D:x.rfp", "x"},
        {"C:\\Data\\.rfp", ""},
        {"plain", "plain"},
    };
    for (auto [path, expected] : cases) EXPECT_EQ(expected, catalogue::PasscardTitle(path)) << path;
}

// The address follows the case-sensitive marker "URL3:ver1:" on the first line only, and ends at
// \x01, CR, LF, \x1A or the end of the file. A lower-case marker or a leading CRLF gives "". At
// exactly 8192 characters the address is whole; at 8193 it is 8192 characters plus an ellipsis.
TEST(Passcards, AddressFromTheFirstLine) {
    TempDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {std::string("URL3:ver1:abc\x01more\r\nsecond"), "abc"},
        {"url3:ver1:abc\x01more", ""},
        {"URL3:ver1:https://x.example/a b\r\nURL3:ver1:second", "https://x.example/a b"},
        {"URL3:ver1:unix line\nnext", "unix line"},
        {"URL3:ver1:no newline at all", "no newline at all"},
        {"URL3:ver1:", ""},
        {"URL3:ver1", ""},
        {"", ""},
        {"URL3:ver1:before eof\x1A" "after", "before eof"},
        {"\r\nURL3:ver1:second line", ""},
        {"URL3:ver1:" + std::string(5000, 'x') + "\x01", std::string(5000, 'x')},
        // Past 8,192 bytes an address is cut, and the list shows where.
        {"URL3:ver1:" + std::string(8192, 'x'), std::string(8192, 'x')},
        {"URL3:ver1:" + std::string(8192, 'x') + "\x01", std::string(8192, 'x')},
        {"URL3:ver1:" + std::string(8193, 'x'), std::string(8192, 'x') + "…"},
        {"URL3:ver1:" + std::string(20000, 'x') + "\x01\r\n", std::string(8192, 'x') + "…"},
    };
    // Numbers each case's file, so no case reads bytes another case wrote.
    int n = 0;
    for (const auto& [bytes, expected] : cases) {
        std::string path = dir.Write("case" + std::to_string(n++) + ".rfp", bytes);
        EXPECT_EQ(expected, catalogue::ReadPasscardUrl(path)) << bytes;
    }
    // A missing file and a directory with a passcard's name are both expected to read as an empty
    // address, not to throw.
    EXPECT_EQ("", catalogue::ReadPasscardUrl(dir.Path() + "missing.rfp"));
    ::CreateDirectoryA((dir.Path() + "folder.rfp").c_str(), nullptr);
    EXPECT_EQ("", catalogue::ReadPasscardUrl(dir.Path() + "folder.rfp"));
}

// Larger than a 32-bit process could hold and without a line break: the file
// system keeps the bytes past the written ones sparse, so they cost no disk.
std::string HugeFile(const TempDir& dir, const std::string& name, const std::string& start) {
    std::string path = dir.Write(name, start);
    // Share mode 0 refuses any other open of the file while this handle is held, which is only for
    // the length of this function.
    toolkit::UniqueFile file(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size;
    // 3LL keeps the shift 64-bit: 3 << 29 is 1,610,612,736 bytes, 1.5 GiB. With a plain int, 3 <<
    // 29 would not fit in a signed 32-bit value.
    size.QuadPart = 3LL << 29;
    // Moving the pointer to the new size and then setting the end there grows the file, and the
    // written start stays at its front.
    EXPECT_TRUE(::SetFilePointerEx(file.get(), size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file.get())) << name;
    return path;
}

TEST(Passcards, ReadingStopsWhereNoAddressCanFollow) {
    TempDir dir;
    const std::pair<std::string, std::string> cases[] = {
        {"MZ\x90", ""},                                              // a stray binary
        {"URL3:ver2:", ""},                                          // not the marker at its last byte
        {"URL3:ver1:https://a.example/\x01", "https://a.example/"},  // damaged after the address
        // Damaged within the address: no end to it, and more than the process could hold.
        {"URL3:ver1:https://a.example/?" + std::string(10000, 'q'),
         "https://a.example/?" + std::string(8192 - 19, 'q') + "…"},
    };
    int n = 0;
    for (const auto& [start, expected] : cases) {
        std::string path = HugeFile(dir, "huge" + std::to_string(n++) + ".rfp", start);
        EXPECT_EQ(expected, catalogue::ReadPasscardUrl(path)) << start;
    }
    // The ordinary passcard beside the four huge files shows that listing them produces neither a
    // failure nor a read error.
    dir.Write("ordinary.rfp", "URL3:ver1:https://b.example/\x01\r\n");
    catalogue::PasscardListing listing = catalogue::ListPasscards(dir.Path());
    // Five items: the four huge files plus the ordinary one.
    EXPECT_EQ(5u, listing.items.size());
    EXPECT_NE(listing.items.end(),
              std::find(listing.items.begin(), listing.items.end(), "ordinary - https://b.example/"));
    EXPECT_EQ("", listing.readErrors);
}

// The listing holds exactly the expected (path, item) pairs, in whatever order,
// and no passcard failed to read.
void ExpectListed(const catalogue::PasscardListing& listing,
                  std::vector<std::pair<std::string, std::string>> expected) {
    // Checked first, so that pairing by index never reads past the end of the shorter vector.
    ASSERT_EQ(listing.items.size(), listing.paths.size());
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < listing.items.size(); ++i) pairs.emplace_back(listing.paths[i], listing.items[i]);
    // Both sides are sorted because listing order depends on the file system. The expected pairs
    // are taken by value so they can be sorted here.
    std::sort(pairs.begin(), pairs.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, pairs);
    EXPECT_EQ("", listing.readErrors);
}

// A hidden read-only file is listed. A lower-case marker and an empty file give an empty address
// but are still listed. A .txt file is left out. A directory named old.rfp is listed as "old - ".
TEST(Passcards, ListingKeepsItemsAndPathsParallel) {
    TempDir dir;
    dir.Write("Bank.rfp", "URL3:ver1:https://bank.example\x01rest");
    dir.Write("my.bank.rfp", "URL3:ver1:https://my.example");
    dir.Write("lower.rfp", "url3:ver1:https://lower.example");
    dir.Write("empty.rfp", "");
    std::string hidden = dir.Write("Hidden.rfp", "URL3:ver1:https://hidden.example");
    ::SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
    dir.Write("notes.txt", "URL3:ver1:https://not.listed");
    ::CreateDirectoryA((dir.Path() + "old.rfp").c_str(), nullptr);

    // The listing runs while the attribute is set. It is cleared straight after, so removing the
    // scratch folder is not held up by a read-only file.
    catalogue::PasscardListing listing = catalogue::ListPasscards(dir.Path());
    ::SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);

    const std::string d = dir.Path();
    const std::vector<std::pair<std::string, std::string>> expected{
        {d + "Bank.rfp", "Bank - https://bank.example"},
        {d + "Hidden.rfp", "Hidden - https://hidden.example"},
        {d + "empty.rfp", "empty - "},
        {d + "lower.rfp", "lower - "},
        {d + "my.bank.rfp", "my.bank - https://my.example"},
        {d + "old.rfp", "old - "},
    };
    ExpectListed(listing, expected);
}

// Passcards named in Cyrillic, CJK and Greek, in a directory named in Cyrillic,
// beside an ANSI one: each listed by its own name with its address, and its
// path opens the file.
TEST(Passcards, NamesInAnyLanguageAreListedWithTheirAddresses) {
    TempDir dir;
    const std::string folder = dir.Path() + "Пароли 密码\\";
    // The wide entry point is used because the name holds characters outside the ANSI code page.
    // The catalogue is handed the UTF-8 form.
    ASSERT_TRUE(::CreateDirectoryW(toolkit::WideText(folder).c_str(), nullptr));
    const std::pair<std::string, std::string> passcards[] = {
        {"Alpha", "https://alpha.example/"},          {"Сбербанк", "https://online.sberbank.example/login"},
        {"微博", "https://weibo.example/"},           {"Ωmega", "https://omega.example/sign-in"},
        {"ελληνικά.παλιά", "https://greek.example/"},
    };
    for (const auto& [title, address] : passcards)
        dir.Write("Пароли 密码\\" + title + ".rfp", "URL3:ver1:" + address + "\x01rest\r\n");

    catalogue::PasscardListing listing = catalogue::ListPasscards(folder);

    ASSERT_EQ(std::size(passcards), listing.paths.size());
    ASSERT_EQ(listing.paths.size(), listing.items.size());
    for (const auto& [title, address] : passcards) {
        // Paths are matched as UTF-8 strings built from the folder and the title, so a mismatch in
        // conversion shows up as a missing entry.
        auto at = std::find(listing.paths.begin(), listing.paths.end(), folder + title + ".rfp");
        ASSERT_NE(listing.paths.end(), at) << title;
        EXPECT_EQ(title + " - " + address, listing.items[at - listing.paths.begin()]);
        // Reading the listed path again gives the same address, so the listed UTF-8 path opens the
        // file.
        EXPECT_EQ(address, catalogue::ReadPasscardUrl(*at));
    }
    EXPECT_EQ("", listing.readErrors);
}

// The address is in the ANSI code page in the file; the program holds it in UTF-8.
TEST(Passcards, AnAddressInTheAnsiCodePageReadsAsTheSameCharacters) {
    // The file's bytes \xe9 and \xfc are é and ü only in code page 1252. Under any other ANSI code
    // page the expected UTF-8 text would not match.
    if (::GetACP() != 1252) GTEST_SKIP() << "the case needs code page 1252, this is " << ::GetACP();
    TempDir dir;
    std::string path = dir.Write("Café.rfp", "URL3:ver1:https://caf\xe9.example/m\xfcnchen\x01");
    EXPECT_EQ("https://café.example/münchen", catalogue::ReadPasscardUrl(path));
    EXPECT_EQ(std::vector<std::string>{"Café - https://café.example/münchen"},
              catalogue::ListPasscards(dir.Path()).items);
}

TEST(Passcards, UnreadablePasscardIsListedWithoutAddressAndReported) {
    TempDir dir;
    dir.Write("a.rfp", "URL3:ver1:https://a.example");
    std::string locked = dir.Write("locked.rfp", "URL3:ver1:https://locked.example");
    dir.Write("z.rfp", "URL3:ver1:https://z.example");
    // Share mode 0 makes the listing's own open of this file fail for as long as the lock is held.
    toolkit::UniqueFile lock(::CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(lock);

    catalogue::PasscardListing listing = catalogue::ListPasscards(dir.Path());

    ASSERT_EQ(3u, listing.items.size());
    ASSERT_EQ(3u, listing.paths.size());
    auto at = std::find(listing.paths.begin(), listing.paths.end(), locked) - listing.paths.begin();
    // find returns the end when nothing matches, which is index 3 here, so this also asserts that
    // the locked path was listed.
    ASSERT_LT(at, 3);
    EXPECT_EQ("locked - ", listing.items[at]);
    EXPECT_NE(std::string::npos, listing.readErrors.find(locked));
    EXPECT_NE(listing.items.end(), std::find(listing.items.begin(), listing.items.end(), "z - https://z.example"));
}

// Both an empty directory and one that does not exist are expected to give an empty listing, not
// an exception.
TEST(Passcards, NoDirectoryOrNoMatchIsAnEmptyListing) {
    TempDir dir;
    EXPECT_TRUE(catalogue::ListPasscards(dir.Path()).items.empty());
    EXPECT_TRUE(catalogue::ListPasscards(dir.Path() + "missing\\").paths.empty());
}

// A tree two levels deep, with a folder named in Cyrillic and CJK, a passcard
// title found in three folders, a folder without passcards and files that are
// not passcards.
TEST(Passcards, SubfoldersAreListedAtAnyDepthWithTheirFoldersBeforeTheTitle) {
    TempDir dir;
    for (const char* folder : {"Work", "Work\\Old", "Пароли 密码", "Empty", "Empty\\Deeper"})
        ASSERT_TRUE(::CreateDirectoryW(toolkit::WideText(dir.Path() + folder).c_str(), nullptr)) << folder;
    const std::pair<std::string, std::string> passcards[] = {
        {"Intranet", "https://top.example/"},
        {"Work\\Intranet", "https://work.example/"},
        {"Work\\MAIL.RFP", "https://mail.example/"},
        {"Work\\Old\\Intranet", "https://old.example/"},
        {"Пароли 密码\\Сбербанк", "https://sberbank.example/"},
    };
    for (const auto& [name, address] : passcards)
        dir.Write(name.find(".RFP") == std::string::npos ? name + ".rfp" : name, "URL3:ver1:" + address + "\x01");
    dir.Write("Work\\notes.txt", "URL3:ver1:https://not.listed/");
    dir.Write("Empty\\Deeper\\readme.rfp.txt", "URL3:ver1:https://not.listed/");

    catalogue::PasscardListing listing = catalogue::ListPasscards(dir.Path());

    const std::string d = dir.Path();
    const std::vector<std::pair<std::string, std::string>> expected{
        {d + "Intranet.rfp", "Intranet - https://top.example/"},
        {d + "Work\\Intranet.rfp", "Work\\Intranet - https://work.example/"},
        {d + "Work\\MAIL.RFP", "Work\\MAIL - https://mail.example/"},
        {d + "Work\\Old\\Intranet.rfp", "Work\\Old\\Intranet - https://old.example/"},
        {d + "Пароли 密码\\Сбербанк.rfp", "Пароли 密码\\Сбербанк - https://sberbank.example/"},
    };
    ExpectListed(listing, expected);
    // The reason is empty whenever anything is listed, even though one folder below has no
    // passcards.
    EXPECT_EQ("", listing.emptyReason);

    // The top folder's passcards first; each folder's own before those of its
    // subfolders, and a subfolder's tree in one piece. Folders of one level come
    // in the file system's order, which Windows and Wine do not share.
    std::vector<std::string> folders;
    // Consecutive paths with the same folder collapse into one entry. A folder whose passcards
    // were split would then appear twice and match neither order.
    for (const std::string& path : listing.paths) {
        std::string folder = catalogue::PasscardFolder(d, path);
        if (folders.empty() || folders.back() != folder) folders.push_back(folder);
    }
    const std::vector<std::vector<std::string>> orders{
        {"", "Work\\", "Work\\Old\\", "Пароли 密码\\"},
        {"", "Пароли 密码\\", "Work\\", "Work\\Old\\"},
    };
    EXPECT_NE(orders.end(), std::find(orders.begin(), orders.end(), folders)) << ::testing::PrintToString(folders);
}

// Makes link a junction to target (a full path), as "mklink /J" does; false
// where the file system has none.
bool MakeJunction(const std::string& link, const std::string& target) {
    // The link starts as an ordinary empty directory, and the reparse point is then set on it.
    if (!::CreateDirectoryW(toolkit::WideText(link).c_str(), nullptr)) return false;
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a directory handle at all.
    // FILE_FLAG_OPEN_REPARSE_POINT opens the link itself rather than its target.
    toolkit::UniqueFile folder(::CreateFileW(toolkit::WideText(link).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                             FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!folder) return false;
    // The mount point's data: its substitute name and its print name, each ended by a zero.
    std::wstring substitute = L"\\??\\" + toolkit::WideText(target);
    std::wstring print = toolkit::WideText(target);
    std::wstring names = substitute + L'\0' + print + L'\0';
    const USHORT offsets[] = {0, static_cast<USHORT>(substitute.size() * 2),
                              static_cast<USHORT>((substitute.size() + 1) * 2), static_cast<USHORT>(print.size() * 2)};
    // Continuing that example: names are 8 + 1 + 4 + 1 = 14 wide characters, which is 28 bytes,
    // plus 8 bytes of offsets, giving 36.
    const auto dataLength = static_cast<USHORT>(sizeof offsets + names.size() * 2);
    // The 8-byte header is the tag (4 bytes), the data length (2) and 2 reserved bytes left zero.
    std::string buffer(8 + dataLength, '\0');
    const ULONG tag = IO_REPARSE_TAG_MOUNT_POINT;
    memcpy(&buffer[0], &tag, 4);
    memcpy(&buffer[4], &dataLength, 2);
    memcpy(&buffer[8], offsets, sizeof offsets);
    memcpy(&buffer[8 + sizeof offsets], names.data(), names.size() * 2);
    DWORD returned = 0;
    // Success also needs Bank.rfp to be reachable through the link. That holds only for a target
    // that contains it, as the one caller's target does.
    return ::DeviceIoControl(folder.get(), FSCTL_SET_REPARSE_POINT, buffer.data(), static_cast<DWORD>(buffer.size()),
                             nullptr, 0, &returned, nullptr) &&
           ::GetFileAttributesW(toolkit::WideText(link + "\\Bank.rfp").c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A link to a folder above it would lead the listing round for ever: links are
// not followed, and the passcards they lead to are listed once, where they are.
TEST(Passcards, LinksToFoldersAreNotFollowed) {
    TempDir dir;
    dir.Write("Bank.rfp", "URL3:ver1:https://bank.example/");
    ASSERT_TRUE(::CreateDirectoryA((dir.Path() + "Work").c_str(), nullptr));
    dir.Write("Work\\Mail.rfp", "URL3:ver1:https://mail.example/");
    // The last error is printed so the skip shows why the junction could not be made.
    if (!MakeJunction(dir.Path() + "Work\\Up", dir.Path())) GTEST_SKIP() << "no junctions here: " << ::GetLastError();

    catalogue::PasscardListing listing = catalogue::ListPasscards(dir.Path());

    std::vector<std::string> paths = listing.paths;
    std::sort(paths.begin(), paths.end());
    // Nothing from Work\\Up is listed, so each passcard appears once, under its real folder.
    EXPECT_EQ((std::vector<std::string>{dir.Path() + "Bank.rfp", dir.Path() + "Work\\Mail.rfp"}), paths);
    EXPECT_EQ("", listing.readErrors);
    // Gone before the scratch folder, so that its removal never follows the junction.
    ::RemoveDirectoryW(toolkit::WideText(dir.Path() + "Work\\Up").c_str());
}

// A path on another drive yields "" rather than a partial folder. A drive-relative directory "D:"
// still strips its prefix from "D:Work\\Bank.rfp".
TEST(Passcards, FolderOfAPasscardIsWhatLiesBetweenTheDirectoryAndItsName) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"C:\\Data\\", "C:\\Data\\Bank.rfp", ""},
        {"C:\\Data\\", "C:\\Data\\Work\\Bank.rfp", "Work\\"},
        {"C:\\Data\\", "C:\\Data\\Work\\Old\\Bank.rfp", "Work\\Old\\"},
        {"C:\\Данные\\", "C:\\Данные\\Работа\\微博.rfp", "Работа\\"},
        {"C:\\Data\\", "D:\\Elsewhere\\Bank.rfp", ""},
        {"D:", "D:Work\\Bank.rfp", "Work\\"},
    };
    for (auto [dir, path, expected] : cases) EXPECT_EQ(expected, catalogue::PasscardFolder(dir, path)) << path;
}

// Why a listing is empty, in the words the window shows in the list's place;
// nothing to say when something is listed.
TEST(Passcards, AnEmptyListingSaysWhy) {
    TempDir dir;
    // The reasons name folders without a trailing backslash, so the expected text is built from
    // the path with its last character dropped.
    const std::string top = dir.Path().substr(0, dir.Path().size() - 1);
    ASSERT_TRUE(::CreateDirectoryA((dir.Path() + "Empty").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((dir.Path() + "Unlisted").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((dir.Path() + "Unlisted\\Below").c_str(), nullptr));
    dir.Write("Unlisted\\notes.txt", "URL3:ver1:https://not.listed/");
    dir.Write("Unlisted\\Below\\Bank.rfp.old", "URL3:ver1:https://not.listed/");
    dir.Write("Listed.rfp", "URL3:ver1:https://listed.example/");
    dir.Write("A file", "not a folder");
    ASSERT_TRUE(::CreateDirectoryW(toolkit::WideText(dir.Path() + "Пусто").c_str(), nullptr));
    // "Unlisted" holds only files that are not passcards, one of them a level deeper.
    // "Missing\\Deeper" is missing at more than one level. The empty case is the top directory,
    // which holds Listed.rfp.
    const std::pair<std::string, std::string> cases[] = {
        {"Empty\\", "No passcards in " + top + "\\Empty"},
        {"Unlisted\\", "No passcards in " + top + "\\Unlisted"},
        {"Пусто\\", "No passcards in " + top + "\\Пусто"},
        {"Missing\\", "The passcards folder " + top + "\\Missing does not exist"},
        {"Missing\\Deeper\\", "The passcards folder " + top + "\\Missing\\Deeper does not exist"},
        {"A file\\", "The passcards folder " + top + "\\A file is a file, not a folder"},
        {"", ""},
    };
    for (const auto& [folder, expected] : cases) {
        catalogue::PasscardListing listing = catalogue::ListPasscards(dir.Path() + folder);
        EXPECT_EQ(expected, listing.emptyReason) << folder;
        // The reason is empty exactly when items were listed, and never both or neither.
        EXPECT_EQ(expected.empty(), !listing.items.empty()) << folder;
        EXPECT_EQ("", listing.readErrors) << folder;
    }
}

// The value RootUserDataDir is read from the current user's key. Text types are cut at the first
// zero. A value that is missing, not text or binary reads as "", and so does a REG_SZ with no
// data. The data strings carry their own terminating zero, counted in the lengths given (17 for
// the first string case).
TEST(Passcards, DataDirFromTheRegistry) {
    const std::string key = "Software\\Siber Systems\\RoboForm";
    struct Case {
        const char* what;
        DWORD type;  // REG_NONE: no value written
        std::string data;
        std::string expected;
    };
    const Case cases[] = {
        {"missing value", REG_NONE, "", ""},
        {"string", REG_SZ, std::string("C:\\Data\\RoboForm\0", 17), "C:\\Data\\RoboForm"},
        {"plain text with a variable's name, not expanded", REG_SZ, std::string("%APPDATA%\\RF\0", 13),
         "%APPDATA%\\RF"},
        {"cut at the first zero", REG_SZ, std::string("C:\\A\0junk\0", 10), "C:\\A"},
        {"empty", REG_SZ, std::string("\0", 1), ""},
        {"no data", REG_SZ, "", ""},
        {"not text", REG_DWORD, std::string("\x44\x3A\x5C\x00", 4), ""},
        {"binary", REG_BINARY, "D:\\Data", ""},
    };
    for (const Case& c : cases) {
        // A fresh scratch registry for each case keeps an earlier case's value from being read.
        testsupport::ScratchRegistry registry;
        // REG_NONE stands for writing no value at all, so the missing-value case reads an absent
        // value.
        if (c.type != REG_NONE) testsupport::SetRegistryValue(HKEY_CURRENT_USER, key, "RootUserDataDir", c.type, c.data);
        EXPECT_EQ(c.expected, catalogue::GetRoboFormDataDir()) << c.what;
    }
}

TEST(Passcards, DataDirNamedInAnyLanguage) {
    const std::string key = "Software\\Siber Systems\\RoboForm";
    for (const char* dir : {"C:\\Users\\Анна\\RoboForm", "D:\\資料\\RoboForm", "C:\\Ωmega"}) {
        testsupport::ScratchRegistry registry;
        testsupport::SetRegistryString(HKEY_CURRENT_USER, key, "RootUserDataDir", dir);
        // A UTF-8 directory written as a string is expected back unchanged, whatever its script.
        EXPECT_EQ(dir, catalogue::GetRoboFormDataDir());
    }
    if (::GetACP() != 1252) GTEST_SKIP() << "the ANSI case needs code page 1252, this is " << ::GetACP();
    testsupport::ScratchRegistry registry;
    // Written through the A entry point, as an ANSI program would have stored it.
    testsupport::SetRegistryValue(HKEY_CURRENT_USER, key, "RootUserDataDir", REG_SZ,
                                  std::string("C:\\Daten\\Caf\xe9\0", 14));
    EXPECT_EQ("C:\\Daten\\Café", catalogue::GetRoboFormDataDir());
}

std::string Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH];
    // The call returns the length without the zero when the value fits, and the size needed when
    // it does not. Only 1 to MAX_PATH - 1 means a whole value was read.
    DWORD size = ::GetEnvironmentVariableW(name, value, MAX_PATH);
    EXPECT_TRUE(size > 0 && size < MAX_PATH) << toolkit::NarrowText(name);
    return toolkit::NarrowText(value);
}

// An expandable value names the folder after its variables are expanded, as
// every Windows program reads such a value; a variable nobody set stays as it
// stands, and the folder then shows as one that does not exist.
TEST(Passcards, ExpandableDataDirIsExpanded) {
    const std::string key = "Software\\Siber Systems\\RoboForm";
    ASSERT_TRUE(::SetEnvironmentVariableW(L"CARDBRIDGE_TEST_DATA", L"D:\\Данные 資料"));
    // Passing nullptr deletes the variable, so it is surely unset whatever the environment held.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"CARDBRIDGE_TEST_UNSET", nullptr));
    const std::pair<std::string, std::string> cases[] = {
        {"%USERPROFILE%\\Documents\\My RoboForm Data", Environment(L"USERPROFILE") + "\\Documents\\My RoboForm Data"},
        {"%APPDATA%\\RF", Environment(L"APPDATA") + "\\RF"},
        {"%CARDBRIDGE_TEST_DATA%\\RoboForm", "D:\\Данные 資料\\RoboForm"},
        {"%CARDBRIDGE_TEST_DATA%%CARDBRIDGE_TEST_DATA%", "D:\\Данные 資料D:\\Данные 資料"},
        {"%CARDBRIDGE_TEST_UNSET%\\RoboForm", "%CARDBRIDGE_TEST_UNSET%\\RoboForm"},
        {"C:\\No variables", "C:\\No variables"},
        {"C:\\" + std::string(300, 'x') + "\\%CARDBRIDGE_TEST_DATA%",
         "C:\\" + std::string(300, 'x') + "\\D:\\Данные 資料"},
    };
    for (const auto& [stored, expected] : cases) {
        testsupport::ScratchRegistry registry;
        // The value is stored as UTF-16 with its own zero, handed over as raw bytes, two per wide
        // character.
        std::wstring text = toolkit::WideText(stored) + L'\0';
        testsupport::SetRegistryValue(HKEY_CURRENT_USER, key, "RootUserDataDir", REG_EXPAND_SZ,
                                      std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2), true);
        EXPECT_EQ(expected, catalogue::GetRoboFormDataDir()) << stored;
    }
    ::SetEnvironmentVariableW(L"CARDBRIDGE_TEST_DATA", nullptr);
}

// Looking up the data directory creates the key when it is absent, and leaves the key there even
// though no value is found.
TEST(Passcards, LookupLeavesAnEmptyRoboFormKeyBehind) {
    testsupport::ScratchRegistry registry;
    EXPECT_FALSE(testsupport::RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Siber Systems\\RoboForm"));
    EXPECT_EQ("", catalogue::GetRoboFormDataDir());
    EXPECT_TRUE(testsupport::RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Siber Systems\\RoboForm"));
}

}  // namespace
