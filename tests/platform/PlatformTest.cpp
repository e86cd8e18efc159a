#include "options/HelpText.h"
#include "platform/Aes.h"
#include "platform/Console.h"
#include "platform/Files.h"
#include "platform/HelpNote.h"
#include "platform/UserConfig.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace twdecode::platform {
namespace {

#ifdef _WIN32
constexpr const char* NullDevice = "NUL";
#else
constexpr const char* NullDevice = "/dev/null";
#endif

// A fresh folder of the system's temporary folder, removed with the fixture.
class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (std::string("twdecode-platform-") + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    std::filesystem::path folder_;
};

std::string ReadAll(int fd) {
    std::string bytes;
    char block[256];
    for (int got; (got = static_cast<int>(::read(fd, block, sizeof block))) > 0;) {
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

// msvcrt's text mode would drop the CR of CRLF and stop at the 0x1A byte.
TEST_F(PlatformFiles, AFileGivesItsBytesUnchanged) {
    const std::string bytes = std::string("26:2F623AE\r\n\x1A") + "26:2F623AF\n";
    const int fd = OpenForReading(Write("journal.txt", bytes));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(ReadAll(fd), bytes);
    ::close(fd);
}

// Linux refuses a folder at the first read, Windows at the open (as "access
// denied"): both say it is a folder.
TEST_F(PlatformFiles, AFolderIsRefusedAsAFolder) {
    errno = 0;
    const int fd = OpenForReading(folder_.string());
    int error = errno;
    if (fd >= 0) {
        char byte = 0;
        EXPECT_LT(::read(fd, &byte, 1), 0);
        error = errno;
        ::close(fd);
    }
    EXPECT_EQ(error, EISDIR);
}

TEST_F(PlatformFiles, AMissingFileIsNotFound) {
    errno = 0;
    EXPECT_LT(OpenForReading((folder_ / "absent.txt").string()), 0);
    EXPECT_EQ(errno, ENOENT);
}

// msvcrt's isatty also answers for the null device; no colour, no prompt there.
TEST_F(PlatformFiles, NeitherAFileNorTheNullDeviceIsATerminal) {
    const int file = OpenForReading(Write("journal.txt", "26:2F623AE\n"));
    const int null = ::open(NullDevice, O_RDONLY);
    ASSERT_GE(file, 0);
    ASSERT_GE(null, 0);
    for (const int fd : {file, null}) {
        EXPECT_FALSE(IsTerminal(fd)) << fd;
        EXPECT_FALSE(TakesColours(fd)) << fd;
    }
    ::close(file);
    ::close(null);
}

struct UserFileCase {
    std::optional<std::string> xdgConfigHome;
    std::optional<std::string> settingsFolder;
    std::optional<std::string> file;
};

TEST(PlatformUserConfig, TheUserFormatFileIsInTheSystemsSettingsFolder) {
#ifdef _WIN32
    const std::string appData = R"(C:\Users\tech\AppData\Roaming)";
    const UserFileCase cases[] = {
        {std::nullopt, appData, appData + R"(\tarvelwiegand\formats.toml)"},
        {R"(D:\config)", appData, R"(D:\config\tarvelwiegand\formats.toml)"},
        {"D:/config/", appData, R"(D:/config/tarvelwiegand\formats.toml)"},
        {R"(\\serveur\config)", appData, R"(\\serveur\config\tarvelwiegand\formats.toml)"},
        // Relative to the current folder, or to the current drive: ignored.
        {"config", appData, appData + R"(\tarvelwiegand\formats.toml)"},
        {R"(\config)", appData, appData + R"(\tarvelwiegand\formats.toml)"},
        {std::nullopt, std::nullopt, std::nullopt},
    };
#else
    const UserFileCase cases[] = {
        {std::nullopt, "/home/tech", "/home/tech/.config/tarvelwiegand/formats.toml"},
        {"/srv/config", "/home/tech", "/srv/config/tarvelwiegand/formats.toml"},
        {"config", "/home/tech", "/home/tech/.config/tarvelwiegand/formats.toml"},
        {std::nullopt, std::nullopt, std::nullopt},
    };
#endif
    for (const UserFileCase& each : cases) {
        EXPECT_EQ(UserFormatFile(each.xdgConfigHome, each.settingsFolder), each.file)
            << each.xdgConfigHome.value_or("(none)") << " "
            << each.settingsFolder.value_or("(none)");
    }
}

// --help names the user's format file as this system's users write its
// path, and the example files that come with the program there.
TEST(PlatformHelp, NamesTheUserFormatFileAndTheExamplesOfTheSystem) {
    const std::string help(HelpText());
#ifdef _WIN32
    const char* named[] = {R"(%APPDATA%\tarvelwiegand\formats.toml)",
                           "formats-exemple.toml, dans le dossier"};
    EXPECT_EQ(help.find("$XDG_CONFIG_HOME"), std::string::npos) << help;
#else
    const char* named[] = {"$XDG_CONFIG_HOME/tarvelwiegand/formats.toml",
                           "/usr/share/doc/tarvelwiegand/examples"};
    EXPECT_EQ(help.find("%APPDATA%"), std::string::npos) << help;
#endif
    for (const char* name : named) {
        EXPECT_NE(help.find(name), std::string::npos) << name << "\n" << help;
    }
}

// The system's AES-128 against the published example of FIPS-197
// (Appendix C.1), both ways.
TEST(PlatformAes, GivesThePublishedExampleBothWays) {
    const AesBlock key{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                       0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F};
    const AesBlock plain{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                         0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    const AesBlock cipher{0x69, 0xC4, 0xE0, 0xD8, 0x6A, 0x7B, 0x04, 0x30,
                          0xD8, 0xCD, 0xB7, 0x80, 0x70, 0xB4, 0xC5, 0x5A};
    AesBlock block = plain;
    ASSERT_TRUE(AesEncryptBlock(key, block));
    EXPECT_EQ(block, cipher);
    ASSERT_TRUE(AesDecryptBlock(key, block));
    EXPECT_EQ(block, plain);
}

} // namespace
} // namespace twdecode::platform
