// INI storage: round trips through the file, validated reads, deletes, the
// atomic save under an interruption, refused names and the choice of data
// folder. Each test runs in a fresh temporary folder given by HALVIR_DATA_DIR.
#include "engine/ini.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/sinks.h"

namespace {
namespace fs = std::filesystem;
using engine::IniFile;

// Sets (or unsets, given nullopt) an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class IniTest : public ::testing::Test {
protected:
    IniTest() {
        std::string pattern = (fs::temp_directory_path() / "halvir-ini-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        dir_ = root_ / "data";  // not made yet: the first save makes it
        env_.emplace("HALVIR_DATA_DIR", dir_.string());
    }
    ~IniTest() override {
        engine::set_save_hook_for_tests({});
        env_.reset();
        fs::remove_all(root_);
    }

    static void put(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root_, dir_;
    std::optional<EnvVar> env_;
};

TEST_F(IniTest, ValuesRoundTripThroughTheFile) {
    const double reals[] = {0.0, -0.0, 0.1, 1.0 / 3, -12345.678, 60, 1e-310, DBL_MAX, -DBL_MIN,
                            9007199254740993.0};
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
        double got = in.read_real("Reals", std::to_string(i), 12345);
        EXPECT_EQ(got, reals[i]) << i;
        EXPECT_EQ(std::signbit(got), std::signbit(reals[i])) << i;
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(in.read_string("Strings", std::to_string(i), "fallback"), strings[i]) << i;
    }
    EXPECT_EQ(in.text(), out.text());
    EXPECT_EQ(in.text().rfind("[Later]", 0), 0u);
    EXPECT_FALSE(in.changed());
    EXPECT_EQ(IniFile::from_text("x", in.text()).text(), in.text());
}

TEST_F(IniTest, MissingFileGivesDefaultsAndWritesNothing) {
    IniFile ini = IniFile::open("touchconfig.ini");
    EXPECT_FALSE(engine::file_exists("touchconfig.ini"));
    EXPECT_EQ(ini.read_real("Touch", "x", 42), 42);
    EXPECT_EQ(ini.read_string("Touch", "name", "none"), "none");
    EXPECT_FALSE(ini.section_exists("Touch"));
    EXPECT_TRUE(ini.close());
    EXPECT_FALSE(fs::exists(dir_)) << "closing an unchanged file must not write";
}

TEST_F(IniTest, MalformedLinesAreSkipped) {
    put(dir_ / "mobile_config.ini",
        "\xEF\xBB\xBF"
        "orphan=1\n"
        "[Good]\r\n"
        "  a = 1.5  \r\n"
        "garbage line\n"
        "=novalue\n"
        "b=2\n"
        "[Broken\n"
        "c=3\n"
        "[]\n"
        "d=4\n"
        "[Good]\n"
        "e = \"quoted value\"\n"
        "; comment=6\n"
        "# also=7\n"
        "b=3");
    IniFile ini = IniFile::open("mobile_config.ini");
    EXPECT_EQ(ini.read_real("Good", "a", 0), 1.5);
    EXPECT_EQ(ini.read_real("Good", "b", 0), 3);  // the last of a repeated key
    EXPECT_EQ(ini.read_string("Good", "e", ""), "quoted value");
    for (const char* key : {"orphan", "c", "d", "; comment", "# also", ""}) {
        EXPECT_FALSE(ini.key_exists("Good", key)) << key;
    }
    EXPECT_FALSE(ini.section_exists("Broken"));
    EXPECT_FALSE(ini.section_exists(""));
    EXPECT_EQ(ini.text(), "[Good]\na=1.5\nb=3\ne=quoted value\n");
}

TEST_F(IniTest, BadValuesTakeTheDefault) {
    const char* bad[] = {"abc", "nan", "-nan", "inf", "-inf", "infinity", "1e999", "-1e999",
                         "1.5x", "", "0x10", "1,5", "--1", "+-1", "+", "\"\""};
    IniFile ini;
    for (const char* v : bad) {
        ini.write_string("S", "k", v);
        EXPECT_EQ(ini.read_real("S", "k", 7), 7) << '"' << v << '"';
    }
    struct Good {
        const char* text;
        double value;
    };
    for (Good g : {Good{"+3", 3}, Good{"-2.5e2", -250}, Good{"1.000000", 1}, Good{".5", 0.5}}) {
        ini.write_string("S", "k", g.text);
        EXPECT_EQ(ini.read_real("S", "k", 7), g.value) << g.text;
    }
    EXPECT_EQ(IniFile::from_text("x", "[S]\nk = \"2.5\"\n").read_real("S", "k", 7), 2.5);
}

TEST_F(IniTest, OutOfRangeTakesTheDefault) {
    struct Case {
        double value, min, max, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5},   {0, 0, 10, 0},      {10, 0, 10, 10},
        {-0.5, 0, 10, -1}, {10.0001, 0, 10, -1}, {1e300, 0, 1e299, -1},
    };
    IniFile ini;
    for (const Case& c : cases) {
        ini.write_real("S", "k", c.value);
        EXPECT_EQ(ini.read_real("S", "k", -1, c.min, c.max), c.expected) << c.value;
    }
    ini.write_string("S", "k", "nan");
    EXPECT_EQ(ini.read_real("S", "k", -1, 0, 10), -1);
}

TEST_F(IniTest, DeletingSectionsAndKeys) {
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("Keep", "a", 1);
    ini.write_real("Keep", "b", 2);
    ini.write_real("Drop", "c", 3);
    ASSERT_TRUE(ini.close());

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
    EXPECT_FALSE(ini.key_exists("Drop", "c"));
    EXPECT_FALSE(ini.key_exists("Keep", "a"));
    EXPECT_TRUE(ini.key_exists("Keep", "b"));
    EXPECT_EQ(ini.read_real("Drop", "c", -1), -1);
}

TEST_F(IniTest, LineBreaksInAValueCannotForgeEntries) {
    IniFile ini = IniFile::open("Option.data");
    ini.write_string("S", "k", "x\n[Evil]\nhp=9999");
    ASSERT_TRUE(ini.close());
    ini = IniFile::open("Option.data");
    EXPECT_FALSE(ini.section_exists("Evil"));
    EXPECT_EQ(ini.read_string("S", "k", ""), "x [Evil] hp=9999");
}

TEST_F(IniTest, InterruptedSaveLeavesTheOldFileIntact) {
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("Sound", "volume", 0.5);
    ASSERT_TRUE(ini.close());
    const std::string before = slurp(dir_ / "Option.data");

    engine::CapturedSinks sinks;
    engine::set_save_hook_for_tests([] { return false; });
    ini.write_real("Sound", "volume", 0.75);
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(slurp(dir_ / "Option.data"), before);
    EXPECT_FALSE(fs::exists(dir_ / "Option.data.tmp"));
    EXPECT_TRUE(sinks.logged("Option.data"));
    EXPECT_TRUE(ini.changed()) << "a failed save must be retried by the next close";

    engine::set_save_hook_for_tests({});
    ASSERT_TRUE(ini.close());
    EXPECT_EQ(IniFile::open("Option.data").read_real("Sound", "volume", 0), 0.75);
    EXPECT_FALSE(fs::exists(dir_ / "Option.data.tmp"));
}

TEST_F(IniTest, SaveFailsWhenTheFolderCannotBeMade) {
    put(root_ / "plain_file", "not a folder");
    EnvVar env("HALVIR_DATA_DIR", (root_ / "plain_file" / "data").string());
    engine::CapturedSinks sinks;
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("S", "k", 1);
    EXPECT_FALSE(ini.close());
    EXPECT_TRUE(sinks.logged("Option.data"));
}

TEST_F(IniTest, NamesThatLeaveTheDataFolderAreRefused) {
    const std::string original = "[S]\nk=1\n";
    put(root_ / "outside.ini", original);
    put(dir_ / "sub" / "inner.ini", original);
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
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 2);
}

TEST_F(IniTest, DataFolderChoice) {
    EXPECT_EQ(engine::data_dir(), dir_);

    EnvVar data("HALVIR_DATA_DIR", "");  // empty counts as unset
    EnvVar xdg("XDG_DATA_HOME", (root_ / "xdg").string());
    EnvVar home("HOME", (root_ / "home").string());
    engine::set_default_data_dir(root_ / "backend");
    EXPECT_EQ(engine::data_dir(), root_ / "backend");
    engine::set_default_data_dir({});
    EXPECT_EQ(engine::data_dir(), root_ / "xdg" / "halvir");
    {
        EnvVar relative("XDG_DATA_HOME", "relative/xdg");  // ignored, as XDG says
        EXPECT_EQ(engine::data_dir(), root_ / "home" / ".local" / "share" / "halvir");
    }
    EnvVar no_xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(engine::data_dir(), root_ / "home" / ".local" / "share" / "halvir");

    // The first write makes the whole folder chain.
    IniFile ini = IniFile::open("Option.data");
    ini.write_real("S", "k", 1);
    ASSERT_TRUE(ini.close());
    EXPECT_TRUE(fs::is_regular_file(root_ / "home" / ".local" / "share" / "halvir" / "Option.data"));
}

}  // namespace
