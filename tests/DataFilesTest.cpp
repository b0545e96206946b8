#include "Fixture.h"
#include "platform/Cp932.h"

using testing_support::FreshDir;
using testing_support::WriteAll;

TEST_F(GameTest, PathsResolveIgnoringCase) {
    std::string root = FreshDir("case");
    WriteAll(root + "/data/image/window/Window1.png", "frame");
    datafiles::SetRoots({root});
    std::string out;
    for (const char* path : {"data/image/window/Window1.png", "data/image/window/window1.png", "DATA/Image/WINDOW/WINDOW1.PNG"}) {
        EXPECT_TRUE(datafiles::Read(path, out)) << path;
        EXPECT_EQ(out, "frame");
    }
    EXPECT_FALSE(datafiles::Exists("data/image/window/Window2.png"));
    EXPECT_FALSE(datafiles::Exists("data/image/../image/window/Window1.png"));
    std::filesystem::remove_all(root);
}

TEST_F(GameTest, ArchivesAreReadBeforeLooseFiles) {
    std::string root = FreshDir("archive");
    std::string packed = FreshDir("packed");
    WriteAll(packed + "/gallery/GalleryName.txt", "from the archive\n");
    WriteAll(packed + "/BGM/Track.ogg", std::string(5000, 'x'));
    std::string cmd = std::string(HIRYO_PACKER) + " " + packed + " " + root + "/Data.dat";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    WriteAll(root + "/data/gallery/GalleryName.txt", "loose\n");
    WriteAll(root + "/data/only-loose.txt", "loose only");
    datafiles::SetRoots({root});

    std::string out;
    ASSERT_TRUE(datafiles::Read("data/Gallery/galleryname.TXT", out));
    EXPECT_EQ(out, "from the archive\n");
    ASSERT_TRUE(datafiles::Read("data/bgm/track.ogg", out));
    EXPECT_EQ(out, std::string(5000, 'x'));
    ASSERT_TRUE(datafiles::Read("data/only-loose.txt", out));
    EXPECT_EQ(out, "loose only");

    // The archive is encrypted: with another key its entries cannot be read.
    std::string key = datafiles::ArchiveKey();
    datafiles::SetArchiveKey(std::string(86, 'z'));
    EXPECT_TRUE(datafiles::Read("data/gallery/GalleryName.txt", out) == false || out != "from the archive\n");
    datafiles::SetArchiveKey(key);
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(packed);
}

TEST_F(GameTest, TextLinesAreDecodedFromCp932) {
    std::string root = FreshDir("lines");
    WriteAll(root + "/data/t.txt", cp932::FromUtf8("一行目\r\n二行目\n") + std::string(10, 'a'));
    datafiles::SetRoots({root});
    std::vector<std::string> lines;
    ASSERT_TRUE(datafiles::ReadLines("data/t.txt", 4, lines));
    // Long lines continue as new ones, never splitting a character.
    EXPECT_EQ(lines, (std::vector<std::string>{"一行", "目", "二行", "目", "aaaa", "aaaa", "aa"}));
    std::filesystem::remove_all(root);
}

TEST(Cp932, CutsOnCharacterBoundaries) {
    EXPECT_EQ(cp932::ByteLength("緋陵の塔"), 8u);
    EXPECT_EQ(cp932::CutUtf8("緋陵の塔", 7), "緋陵の");
    EXPECT_EQ(cp932::CutUtf8("aあb", 2), "a");
    EXPECT_EQ(cp932::ToUtf8(cp932::FromUtf8("半角ｶﾅと～記号")), "半角ｶﾅと～記号");
}
