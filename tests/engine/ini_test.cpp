// INI storage: round trips through the file, what a file keeps that the game
// does not know, files set aside (unreadable, too large, not text, not
// parsing) and never written over, saves through links and into read-only
// folders, validated reads, deletes, the atomic save under an interruption,
// files of the save's temporary name left alone, refused names and the
// choice of data folder. Each test runs in a fresh temporary folder;
// HALVIR_DATA_DIR names a folder inside it.
#include "engine/ini.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "engine/sinks.h"
#include "engine/utf8.h"
#include "support/data_dir.h"

namespace {
namespace fs = std::filesystem;
using engine::IniFile;

// Sets (or unsets, given nullopt) an environment variable for one scope.
class EnvVar {
public:
    // The old value is copied before setenv or unsetenv runs, because either may invalidate the
    // pointer getenv returned. The name is kept as a bare pointer and must outlive the object;
    // callers pass literals.
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Restores the earlier value, or unsets a variable that was not set before. Objects for the
    // same variable may nest, since scopes end in reverse order and each puts back what it found.
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, perhaps over a value set in between.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Runs check where file permissions hold: as root, in a child process that
// has given up root (root reads and writes whatever the permissions say).
bool where_permissions_hold(const std::function<bool()>& check) {
    // Without root the check runs in this very process, so a check must not count on being
    // isolated.
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group. If either call fails, check is not run and the child reports failure.
        const bool ok = ::setgid(65534) == 0 && ::setuid(65534) == 0 && check();
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    // A failed fork (-1), a child killed by a signal and a nonzero exit code all count as a failed
    // check.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class IniTest : public ::testing::Test {
protected:
    // The path is only known in the body, after temp_ exists, which is why env_ is an optional
    // filled here.
    IniTest() {
        dir_ = root_ / "data";  // not made yet: the first save makes it
        env_.emplace("HALVIR_DATA_DIR", dir_.string());
    }
    ~IniTest() override {
        // The hook lives outside the fixture. A test that leaves early through an ASSERT would
        // otherwise hand its failing hook to the next test.
        engine::set_save_hook_for_tests({});
        env_.reset();
    }

    // Makes the parent folders too. The stream is a temporary, so the file is flushed and closed
    // by the end of the statement and can be read at once.
    static void put(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so tests check absence with fs::exists instead.
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    test::TempDataDir temp_;
    // Refers to temp_'s path, so temp_ must stay declared above it.
    const fs::path& root_ = temp_.path();
    fs::path dir_;
    std::optional<EnvVar> env_;
};

TEST_F(IniTest, ValuesRoundTripThroughTheFile) {
    // These need full precision or care at the edges: 0.1 and 1/3 have no exact binary form,
    // 1e-310 is subnormal, and 9007199254740993 (2^53 + 1) is already rounded to 9007199254740992
    // by the compiler.
    const double reals[] = {0.0, -0.0, 0.1, 1.0 / 3, -12345.678, 60, 1e-310, DBL_MAX, -DBL_MIN,
                            9007199254740993.0};
    // Padding, quotes and the characters that separate keys, comments and sections must come back
    // as part of the value, and an empty string must differ from a missing key.
    const std::string strings[] = {"", "plain", "  padded  ", "\"quoted\"", "\"", "a=b;c#d [x]",
                                   "\xe4\xb8\xad\xe6\x96\x87"};
    IniFile out = IniFile::open("Option.data");
    out.write_string("Later", "k", "v");  // sections keep the order they were made in
    for (size_t i = 0; i < std::size(reals); ++i) out.write_real("Reals", std::to_string(i), reals[i]);
    for (size_t i = 0; i < std::size(strings); ++i) {
        out.write_string("Strings", std::to_string(i), strings[i]);
    }
    ASSERT_TRUE(out.close());
    EXPECT_TRUE(engine::file_exists("Option.data"));

    IniFile in = IniFile::open("Option.data");
    for (size_t i = 0; i < std::size(reals); ++i) {
        // The default, 12345, is none of the values written, so a key that was lost cannot pass
        // for one that was read.
        double got = in.read_real("Reals", std::to_string(i), 12345);
        EXPECT_EQ(got, reals[i]) << i;
        // -0.0 == 0.0 holds, so only the sign bit shows whether the minus survived.
        EXPECT_EQ(std::signbit(got), std::signbit(reals[i])) << i;
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(in.read_string("Strings", std::to_string(i), "fallback"), strings[i]) << i;
    }
    EXPECT_EQ(in.text(), out.text());
    // rfind with position 0 can match at the start only: [Later] was written first and must still
    // lead the file.
    EXPECT_EQ(in.text().rfind("[Later]", 0), 0u);
    EXPECT_FALSE(in.changed());
    // Parsing the text and writing it out again must reach the same text, or each save would alter
    // the file a little more.
    EXPECT_EQ(IniFile::from_text("x", in.text()).text(), in.text());
}

TEST_F(IniTest, MissingFileGivesDefaultsAndWritesNothing) {
    IniFile ini = IniFile::open("touchconfig.ini");
    // The data folder itself does not exist yet at this point, and that too must simply mean no
    // file.
    EXPECT_FALSE(engine::file_exists("touchconfig.ini"));
    EXPECT_EQ(ini.read_real("Touch", "x", 42), 42);
    EXPECT_EQ(ini.read_string("Touch", "name", "none"), "none");
    EXPECT_FALSE(ini.section_exists("Touch"));
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(fs::exists(dir_)) << "closing an unchanged file must not write";
}

TEST_F(IniTest, AFileKeepsWhatTheGameDoesNotKnow) {
    // Mixes what a rewrite from parsed values would lose: a byte order mark, CRLF line ends,
    // comments, spacing, a repeated section and key, and a last line without a line break.
    const std::string original =
        "\xEF\xBB\xBF"
        "; written by hand\r\n"
        "[Good]\r\n"
        "  a = 1.5  \r\n"
        "b=2\r\n"
        "e = \"quoted value\"\r\n"
        "\r\n"
        "# the player's own notes\r\n"
        "[Theirs]\r\n"
        "zz=keep me\r\n"
        "[Good]\r\n"
        "b=3\r\n"
        "\r\n"
        "[Last]\r\n"
        "x=1";
    put(dir_ / "mobile_config.ini", original);
    ::chmod((dir_ / "mobile_config.ini").c_str(), 0600);
    IniFile ini = IniFile::open("mobile_config.ini");
    EXPECT_EQ(ini.problem(), "");
    EXPECT_EQ(ini.read_real("Good", "a", 0), 1.5);
    // The two [Good] sections are read as one: b is 2 in the first and 3 in the second, so 3 wins.
    EXPECT_EQ(ini.read_real("Good", "b", 0), 3);  // the last of a repeated key
    EXPECT_EQ(ini.read_string("Good", "e", ""), "quoted value");
    EXPECT_EQ(ini.read_string("Theirs", "zz", ""), "keep me");
    // In memory the last line gets the line break it lacked, in the file's own CRLF style.
    EXPECT_EQ(ini.text(), original + "\r\n");

    // The game's own round trip at every start, a section made and deleted,
    // leaves the text as it was: the file is not written again.
    ini.write_string("Create", "ini", "True");
    ini.section_delete("Create");
    ASSERT_TRUE(ini.close());
    // The file still ends without the line break that text() shows, which proves that close
    // skipped the write and did not just write equal content.
    EXPECT_EQ(slurp(dir_ / "mobile_config.ini"), original);

    // Writes and deletes touch their own lines only.
    ini.write_real("Good", "a", 2);
    // A new key joins the last of the repeated [Good] sections, after b=3 and before the blank
    // line that closes it.
    ini.write_real("Good", "new", 4);
    // Removing the only key leaves the [Last] header standing; the new section then follows after
    // a blank line.
    ini.key_delete("Last", "x");
    ini.write_real("Added", "k", 5);
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(slurp(dir_ / "mobile_config.ini"),
              "\xEF\xBB\xBF"
              "; written by hand\r\n"
              "[Good]\r\n"
              "a=2\r\n"
              "b=2\r\n"
              "e = \"quoted value\"\r\n"
              "\r\n"
              "# the player's own notes\r\n"
              "[Theirs]\r\n"
              "zz=keep me\r\n"
              "[Good]\r\n"
              "b=3\r\n"
              "new=4\r\n"
              "\r\n"
              "[Last]\r\n"
              "\r\n"
              "[Added]\r\n"
              "k=5\r\n");
    struct stat info{};
    // Under the common umask of 022 a newly made file would get 0644, so 0600 here means the mode
    // was carried over from the old file.
    ASSERT_EQ(::stat((dir_ / "mobile_config.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the replaced file keeps its permissions";
}

// A file that cannot be used is never written over, and the player hears
// why once.
TEST_F(IniTest, FilesThatCannotBeReadAreSetAside) {
    // One byte past the limit.
    const std::string big(IniFile::largest_file + 1, ' ');
    // The binary case gives its length, 11: eight bytes of text and three control bytes. Without
    // it the string would end at the NUL and be a valid file.
    const struct {
        const char* what;
        std::string text;
        std::string problem;
    } cases[] = {
        {"too large", big, "larger than 1 MiB"},
        {"binary", std::string("[S]\nk=1\n\0\x01\x02", 11), "not a text file"},
        {"not UTF-8", "[S]\nname=caf\xe9\n", "not a text file"},
        {"broken header", "[S]\nk=1\n[Broken\nc=3\n", "line 3: a section header without its \"]\""},
        {"empty header", "[S]\n[ ]\n", "line 2: a section with no name"},
        {"stray line", "[S]\nk=1\ngarbage line\n", "line 3: neither a section, a key=value nor a comment"},
        {"no key", "[S]\n=value\n", "line 2: a value with no key"},
        {"key first", "orphan=1\n[S]\nk=1\n", "line 1: a key before the first section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = std::string(c.what) + ".ini";
        const fs::path path = dir_ / name;
        put(path, c.text);
        // New sinks for each case let the warning count start from zero, and each case has its own
        // file name because a file is reported once a run.
        engine::CapturedSinks sinks;
        IniFile ini = IniFile::open(name);
        EXPECT_EQ(ini.problem(), path.string() + ": " + c.problem);
        // Several of these texts hold a sound k=1 ahead of the bad line. The default comes back
        // all the same: a file is used whole or not at all.
        EXPECT_EQ(ini.read_real("S", "k", -1), -1);
        ini.write_real("S", "k", 2);
        // The write is accepted in memory but cannot be saved, and close has to say so.
        EXPECT_FALSE(ini.close());
        EXPECT_EQ(slurp(path), c.text);
        ASSERT_EQ(sinks.warnings.size(), 1u);
        EXPECT_NE(sinks.warnings[0].find(ini.problem()), std::string::npos) << sinks.warnings[0];
        // Opening the same file again finds the same problem but must not repeat the warning.
        IniFile::open(name);
        EXPECT_EQ(sinks.warnings.size(), 1u) << "once a run";
        EXPECT_FALSE(fs::exists(dir_ / (name + ".tmp")));
    }
}

// The folder comes from the player's environment: its control characters
// are shown escaped, never sent to the terminal as they are.
TEST_F(IniTest, AWarningShowsThePathEscaped) {
    // ESC followed by [2J clears the screen on common terminals, so printing this name raw would
    // have a visible effect.
    const fs::path odd = root_ / "odd\x1b[2Jname";
    EnvVar env("HALVIR_DATA_DIR", odd.string());
    put(odd / "broken.ini", "[S\n");
    engine::CapturedSinks sinks;
    IniFile::open("broken.ini");
    ASSERT_EQ(sinks.warnings.size(), 1u);
    // The failure message is escaped as well, so that a failing run does not send the control
    // character to the terminal itself.
    EXPECT_EQ(sinks.warnings[0].find('\x1b'), std::string::npos) << engine::escaped(sinks.warnings[0]);
    // The expected text holds a backslash, x, 1 and b as four ordinary characters in place of the
    // single ESC byte.
    EXPECT_NE(sinks.warnings[0].find("odd\\x1b[2Jname/broken.ini"), std::string::npos)
        << sinks.warnings[0];
}

TEST_F(IniTest, FilesThatCannotBeOpenedAreSetAside) {
    fs::create_directories(dir_);
    // loop.ini is a link to its own name, which the system gives up resolving. folder.ini is a
    // directory with something in it, so its contents can be checked afterwards.
    const struct {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string problem;
    } cases[] = {
        {"loop.ini", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         "unreadable (Too many levels of symbolic links)"},
        {"folder.ini", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir_ / c.name;
        c.make(path);
        engine::CapturedSinks sinks;
        IniFile ini = IniFile::open(c.name);
        EXPECT_EQ(ini.problem(), path.string() + ": " + c.problem);
        ini.write_real("S", "k", 2);
        EXPECT_FALSE(ini.close());
        EXPECT_EQ(sinks.warnings.size(), 1u);
        EXPECT_FALSE(fs::exists(dir_ / (std::string(c.name) + ".tmp")));
    }
    // Neither was replaced by a saved file: the link is still a link and the directory still has
    // its content.
    EXPECT_TRUE(fs::is_symlink(dir_ / "loop.ini"));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder.ini" / "inside"));
}

TEST_F(IniTest, PermissionsThatForbidAreObeyed) {
    const std::string original = "[S]\nk=1\n";
    put(dir_ / "secret.ini", original);
    put(dir_ / "Option.data", original);
    ::chmod((dir_ / "secret.ini").c_str(), 0);
    ::chmod(root_.c_str(), 0755);  // the child that gives up root must reach the folder
    // An unreadable file gives defaults and is never written over.
    EXPECT_TRUE(where_permissions_hold([] {
        // The check may run in a forked child, where a failed EXPECT would not reach the parent's
        // test result. It therefore gathers everything into the one bool it returns.
        IniFile ini = IniFile::open("secret.ini");
        // Only the end of the message is compared, as the lambda captures nothing and does not
        // know the folder.
        const bool set_aside = ini.problem().ends_with("secret.ini: unreadable (Permission denied)") &&
                               ini.read_real("S", "k", -1) == -1;
        ini.write_real("S", "k", 2);
        return set_aside && !ini.close();
    }));
    // A read-only folder: the file reads, the save fails and says why once.
    ::chmod(dir_.c_str(), 0555);
    EXPECT_TRUE(where_permissions_hold([] {
        // The sinks are made inside the check because a child's warnings stay in the child's
        // memory.
        engine::CapturedSinks sinks;
        IniFile ini = IniFile::open("Option.data");
        const bool read = ini.problem().empty() && ini.read_real("S", "k", -1) == 1;
        ini.write_real("S", "k", 2);
        // Mode 0555 still lets files be opened but not created, so both saves fail; the second
        // must not add a second warning.
        const bool failed = !ini.save() && !ini.save();
        return read && failed && sinks.warnings.size() == 1 &&
               sinks.warnings[0].find("(Permission denied)") != std::string::npos;
    }));
    ::chmod(dir_.c_str(), 0755);
    ::chmod((dir_ / "secret.ini").c_str(), 0644);
    // Read only after the modes are restored, since an ordinary user could not open secret.ini
    // before that.
    EXPECT_EQ(slurp(dir_ / "secret.ini"), original);
    EXPECT_EQ(slurp(dir_ / "Option.data"), original);
    EXPECT_FALSE(fs::exists(dir_ / "Option.data.tmp"));
}

TEST_F(IniTest, AFileNamedLikeTheTemporaryOneIsLeftAlone) {
    // With both of these names taken, the save has to move on to another one, and
    // Option.data.2.tmp is the next in the row.
    put(dir_ / "Option.data.tmp", "the player's own\n");
    put(dir_ / "Option.data.1.tmp", "and another\n");
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("S", "k", 1);
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(slurp(dir_ / "Option.data"), "[S]\nk=1\n");
    EXPECT_EQ(slurp(dir_ / "Option.data.tmp"), "the player's own\n");
    EXPECT_EQ(slurp(dir_ / "Option.data.1.tmp"), "and another\n");
    EXPECT_FALSE(fs::exists(dir_ / "Option.data.2.tmp")) << "ours is gone once in place";
}

TEST_F(IniTest, SavingThroughALinkWritesTheFileItNames) {
    put(root_ / "elsewhere" / "real.ini", "; mine\n[S]\nk=1\n");
    // The links need their folder to exist, so it is made here and not by the first save.
    fs::create_directories(dir_);
    fs::create_symlink(root_ / "elsewhere" / "real.ini", dir_ / "Option.data");
    // A relative target counts from the folder that holds the link, so this one names
    // elsewhere/new.ini under root_.
    fs::create_symlink("../elsewhere/new.ini", dir_ / "touchconfig.ini");  // names a file not made yet
    for (const char* name : {"Option.data", "touchconfig.ini"}) {
        IniFile ini = IniFile::open(name);
        ini.write_real("S", "k", 2);
        ASSERT_TRUE(ini.close()) << name;
        // Putting the new file in place under the link's own name would turn the link into a plain
        // file and leave its target stale.
        EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
    }
    EXPECT_EQ(slurp(root_ / "elsewhere" / "real.ini"), "; mine\n[S]\nk=2\n");
    EXPECT_EQ(slurp(root_ / "elsewhere" / "new.ini"), "[S]\nk=2\n");
    EXPECT_EQ(IniFile::open("Option.data").read_real("S", "k", 0), 2);
}

TEST_F(IniTest, BadValuesTakeTheDefault) {
    // Includes forms that strtod would accept, such as nan, infinity and 0x10, numbers too large
    // for a double (1e999), a decimal comma and doubled signs.
    const char* bad[] = {"abc", "nan", "-nan", "inf", "-inf", "infinity", "1e999", "-1e999",
                         "1.5x", "", "0x10", "1,5", "--1", "+-1", "+", "\"\""};
    // Has no file behind it; the values are written and read back in memory.
    IniFile ini;
    for (const char* v : bad) {
        ini.write_string("S", "k", v);
        EXPECT_EQ(ini.read_real("S", "k", 7), 7) << '"' << v << '"';
    }
    struct Good {
        const char* text;
        double value;
    };
    // One leading plus sign is fine, as is a number that starts with its decimal point.
    for (Good g : {Good{"+3", 3}, Good{"-2.5e2", -250}, Good{"1.000000", 1}, Good{".5", 0.5}}) {
        ini.write_string("S", "k", g.text);
        EXPECT_EQ(ini.read_real("S", "k", 7), g.value) << g.text;
    }
    // Quotes around a value in the file are taken off before it is read as a number, so "2.5"
    // gives 2.5.
    EXPECT_EQ(IniFile::from_text("x", "[S]\nk = \"2.5\"\n").read_real("S", "k", 7), 2.5);
}

TEST_F(IniTest, OutOfRangeTakesTheDefault) {
    struct Case {
        double value, min, max, expected;
    };
    // Both bounds belong to the range: 0 and 10 pass. A value outside is not clamped, so -0.5
    // gives the default -1 and not 0, and the default itself may lie outside the range.
    const Case cases[] = {
        {5, 0, 10, 5},   {0, 0, 10, 0},      {10, 0, 10, 10},
        {-0.5, 0, 10, -1}, {10.0001, 0, 10, -1}, {1e300, 0, 1e299, -1},
    };
    IniFile ini;
    for (const Case& c : cases) {
        ini.write_real("S", "k", c.value);
        EXPECT_EQ(ini.read_real("S", "k", -1, c.min, c.max), c.expected) << c.value;
    }
    // NaN compares false with either bound, so it has to be refused in its own right.
    ini.write_string("S", "k", "nan");
    EXPECT_EQ(ini.read_real("S", "k", -1, 0, 10), -1);
}

TEST_F(IniTest, DeletingSectionsAndKeys) {
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("Keep", "a", 1);
    ini.write_real("Keep", "b", 2);
    ini.write_real("Drop", "c", 3);
    ASSERT_TRUE(ini.close());

    // Opened anew before each stage, so the checks see what reached the file and not what was left
    // in memory.
    ini = IniFile::open("Option.data");
    ini.section_delete("Missing");
    ini.key_delete("Keep", "missing");
    EXPECT_FALSE(ini.changed()) << "deleting nothing is no change";
    ini.section_delete("Drop");
    ini.key_delete("Keep", "a");
    EXPECT_TRUE(ini.changed());
    ASSERT_TRUE(ini.close());

    ini = IniFile::open("Option.data");
    EXPECT_FALSE(ini.section_exists("Drop"));
    // Asking for a key in a section that is gone is allowed and gives false.
    EXPECT_FALSE(ini.key_exists("Drop", "c"));
    EXPECT_FALSE(ini.key_exists("Keep", "a"));
    EXPECT_TRUE(ini.key_exists("Keep", "b"));
    EXPECT_EQ(ini.read_real("Drop", "c", -1), -1);
}

TEST_F(IniTest, LineBreaksInAValueCannotForgeEntries) {
    IniFile ini = IniFile::open("Option.data");
    // Written raw, this value would take three lines and be read back as a new section with its
    // own key. Each line break becomes one space instead.
    ini.write_string("S", "k", "x\n[Evil]\nhp=9999");
    ASSERT_TRUE(ini.close());
    ini = IniFile::open("Option.data");
    EXPECT_FALSE(ini.section_exists("Evil"));
    EXPECT_EQ(ini.read_string("S", "k", ""), "x [Evil] hp=9999");
}

// Such a value would get the whole file set aside on the next read.
TEST_F(IniTest, AValueCutInsideACharacterOrHoldingANulKeepsTheFileReadable) {
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("UI", "state", 3);
    // The second character needs three bytes and has only two, E5 A5. The pair comes back as a
    // single replacement character, EF BF BD, while the whole character before it is kept.
    ini.write_string("S", "cut", std::string("\xE4\xBD\xA0\xE5\xA5", 5));  // "你" and half of "好"
    // The explicit length keeps the NUL and the b after it in the string; the NUL is stored as a
    // space.
    ini.write_string("S", "nul", std::string("a\0b", 3));
    ASSERT_TRUE(ini.close());
    ini = IniFile::open("Option.data");
    EXPECT_EQ(ini.problem(), "");
    // A value unrelated to the odd ones must survive them, which it would not if the file were set
    // aside.
    EXPECT_EQ(ini.read_real("UI", "state", 1), 3);
    EXPECT_EQ(ini.read_string("S", "cut", ""), "\xE4\xBD\xA0\xEF\xBF\xBD");
    EXPECT_EQ(ini.read_string("S", "nul", ""), "a b");
}

TEST_F(IniTest, InterruptedSaveLeavesTheOldFileIntact) {
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("Sound", "volume", 0.5);
    ASSERT_TRUE(ini.close());
    const std::string before = slurp(dir_ / "Option.data");

    engine::CapturedSinks sinks;
    // A hook that returns false makes the save stop before the new file takes the old one's place.
    engine::set_save_hook_for_tests([] { return false; });
    ini.write_real("Sound", "volume", 0.75);
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(slurp(dir_ / "Option.data"), before);
    EXPECT_FALSE(fs::exists(dir_ / "Option.data.tmp"));
    EXPECT_TRUE(sinks.logged("Option.data"));
    EXPECT_TRUE(ini.changed()) << "a failed save must be retried by the next close";

    engine::set_save_hook_for_tests({});
    // No new write is needed: the change from the failed save is still pending, and close saves
    // it.
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(IniFile::open("Option.data").read_real("Sound", "volume", 0), 0.75);
    EXPECT_FALSE(fs::exists(dir_ / "Option.data.tmp"));
}

TEST_F(IniTest, SaveFailsWhenTheFolderCannotBeMade) {
    // A plain file stands where a parent folder is needed, so creating the data folder below it
    // fails, even for root.
    put(root_ / "plain_file", "not a folder");
    EnvVar env("HALVIR_DATA_DIR", (root_ / "plain_file" / "data").string());
    engine::CapturedSinks sinks;
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("S", "k", 1);
    EXPECT_FALSE(ini.close());
    EXPECT_FALSE(ini.close());
    EXPECT_TRUE(sinks.logged("Option.data"));
    // Both closes try again and both are logged, while the player is warned only the first time.
    EXPECT_EQ(sinks.log.size(), 2u);
    ASSERT_EQ(sinks.warnings.size(), 1u) << "a failing save says so once";
    EXPECT_NE(sinks.warnings[0].find("cannot create the data folder (Not a directory)"), std::string::npos)
        << sinks.warnings[0];
}

TEST_F(IniTest, NamesThatLeaveTheDataFolderAreRefused) {
    const std::string original = "[S]\nk=1\n";
    // This file really exists with k=1, so a name that slipped through would show as a 1 read or
    // as changed text.
    put(root_ / "outside.ini", original);
    put(dir_ / "sub" / "inner.ini", original);
    // Joining an absolute path to the data folder with the / operator of std::filesystem discards
    // the folder, so absolute names need refusing too. The backslash is refused although it is an
    // ordinary character on POSIX, and so are two dots inside a name.
    const std::string names[] = {"../outside.ini", (root_ / "outside.ini").string(),
                                 "sub/inner.ini",  "sub\\inner.ini",
                                 "..",             ".",
                                 "",               "a..b.ini"};
    for (const std::string& name : names) {
        engine::CapturedSinks sinks;
        EXPECT_FALSE(engine::valid_file_name(name)) << name;
        EXPECT_FALSE(engine::file_exists(name)) << name;
        IniFile ini = IniFile::open(name);
        EXPECT_EQ(ini.read_real("S", "k", -1), -1) << name;
        ini.write_real("S", "k", 2);
        EXPECT_FALSE(ini.close()) << name;
        EXPECT_FALSE(sinks.log.empty()) << name;
    }
    EXPECT_EQ(slurp(root_ / "outside.ini"), original);
    EXPECT_EQ(slurp(dir_ / "sub" / "inner.ini"), original);
    // Exactly outside.ini and data: a third entry would be a file that a refused name had left
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
}

TEST_F(IniTest, DataFolderChoice) {
    EXPECT_EQ(engine::data_dir(), dir_);

    engine::set_default_data_dir(root_ / "backend");  // a backend's folder comes last
    EXPECT_EQ(engine::data_dir(), dir_);

    // From here on, these objects cover the fixture's setting and one another, and undo themselves
    // in reverse order when the test ends.
    EnvVar data("HALVIR_DATA_DIR", "");  // empty counts as unset
    EnvVar xdg("XDG_DATA_HOME", (root_ / "xdg").string());
    EnvVar home("HOME", (root_ / "home").string());
    EXPECT_EQ(engine::data_dir(), root_ / "xdg" / "Halvir");
    {
        EnvVar relative("XDG_DATA_HOME", "relative/xdg");  // ignored, as XDG says
        EXPECT_EQ(engine::data_dir(), root_ / "home" / ".local" / "share" / "Halvir");
    }
    // Unset altogether, XDG_DATA_HOME leads to the same folder under HOME as the relative path
    // did.
    EnvVar no_xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(engine::data_dir(), root_ / "home" / ".local" / "share" / "Halvir");
    {
        EnvVar no_home("HOME", std::nullopt);
        EXPECT_EQ(engine::data_dir(), root_ / "backend");
        // Clears the default, which would outlive this test, and shows that with no source left
        // the folder is an empty path.
        engine::set_default_data_dir({});
        EXPECT_EQ(engine::data_dir(), fs::path());
    }

    // The first write makes the whole folder chain.
    IniFile ini = IniFile::open("Option.data");
    // HOME has its value back since the block above ended, so the save goes below root_ / "home",
    // where nothing exists yet.
    ini.write_real("S", "k", 1);
    ASSERT_TRUE(ini.close());
    EXPECT_TRUE(fs::is_regular_file(root_ / "home" / ".local" / "share" / "Halvir" / "Option.data"));
}

}  // namespace
