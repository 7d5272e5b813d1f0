// Where F12 puts screenshots: the pictures directory of user-dirs.dirs, and
// the numbered names that never overwrite an earlier screenshot.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include "platform/sdl/pictures_dir.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/view_screenshot.hpp"
#include "platform/temp_dir.hpp"

namespace qv {
namespace {

// Checks how the text of a user-dirs file becomes a directory, then saves screenshots into a
// temporary one. The parser is given the text and the home directory as arguments, so the table
// needs neither a real file nor the environment. The screenshot test saves the same surface twice
// with one time stamp, loads the first file back, and then goes through the cases where saving
// must give an empty result.
TEST(PicturesDir, ReadsTheXdgLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* want;  // "" : none named
    };
    const Case cases[] = {
        {"under home", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
        {"absolute", "XDG_PICTURES_DIR=\"/srv/shots\"\n", "/srv/shots"},
        {"among others, with comments",
         "# made by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/p/Bilder"},
        {"the later line wins", "XDG_PICTURES_DIR=\"/a\"\nXDG_PICTURES_DIR=\"/b\"\n", "/b"},
        {"escaped quote", "XDG_PICTURES_DIR=\"$HOME/My \\\"Shots\\\"\"\n", "/home/p/My \"Shots\""},
        {"CRLF", "XDG_PICTURES_DIR=\"$HOME/Pics\"\r\n", "/home/p/Pics"},
        {"relative: ignored", "XDG_PICTURES_DIR=\"Pictures\"\n", ""},
        {"unquoted: ignored", "XDG_PICTURES_DIR=$HOME/Pictures\n", ""},
        {"unterminated quote", "XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},
        {"climbing out is normalised", "XDG_PICTURES_DIR=\"$HOME/a/../b\"\n", "/home/p/b"},
        {"another key", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // $HOME is replaced by the second argument and backslash escapes are undone, so "$HOME/My
        // \"Shots\"" gives /home/p/My "Shots". A line that can't be used gives an empty path, not
        // an error.
        EXPECT_EQ(pictures_dir_from(c.text, "/home/p").string(), c.want);
    }
    EXPECT_EQ(pictures_dir_from("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "").string(), "") << "no home to put it in";
}

TEST(ViewScreenshot, SavesAPngUnderAFreshNameEachTime) {
    qv::testing::TempDir dir;
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormat(0, 480, 854, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(view.get(), nullptr, SDL_MapRGB(view->format, 200, 10, 30));
    // One fixed time for both saves makes their names collide, which is what forces the numbered
    // second name.
    const std::time_t when = 1700000000;
    auto shots = dir.path() / "Pictures" / "new";  // made when missing
    auto first = save_view_screenshot(view.get(), shots, when);
    auto second = save_view_screenshot(view.get(), shots, when);
    // Stops the test here if a save failed, since both results are dereferenced below.
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    // The first name has no number and the second adds -2 before the extension.
    EXPECT_EQ(second->filename().string(), first->stem().string() + "-2.png");
    SurfacePtr back(IMG_Load(first->c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 480);
    EXPECT_EQ(back->h, 854);

    // A plain file can't be used as a directory, so this save fails whatever rights the user
    // running the test has.
    qv::testing::write_bytes(dir.path() / "a_file", "x");
    EXPECT_FALSE(save_view_screenshot(view.get(), dir.path() / "a_file", when)) << "a file where the folder goes";
    EXPECT_FALSE(save_view_screenshot(view.get(), {}, when)) << "no pictures directory";
    EXPECT_FALSE(save_view_screenshot(nullptr, shots, when)) << "nothing captured";
}

}  // namespace
}  // namespace qv
