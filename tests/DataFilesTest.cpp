/*
 * Exercises the lookup of game files under one or more root folders, where a path may be served by
 * an archive or by a loose file, along with the CP932 text helpers beneath it. The file-based
 * tests lay out a fresh directory, point datafiles::SetRoots at it and only then read through
 * datafiles calls. Archives come either from the real packer, run as a separate command, or from
 * MakeZip, which writes a zip byte by byte so that its directory can lie. The roots and the
 * archive key hold for later calls, so a test that changes the key puts the old one back. Tests
 * about error reports capture stderr around the reads and count the lines.
 */
#include <algorithm>
#include <chrono>

#include "Fixture.h"
#include "platform/Cp932.h"
#include "platform/Disk.h"

using testing_support::FreshDir;
using testing_support::WriteAll;

TEST_F(GameTest, PathsResolveIgnoringCase) {
    std::string root = FreshDir("case");
    WriteAll(root + "/data/image/window/Window1.png", "frame");
    datafiles::SetRoots({root});
    std::string out;
    for (const char* path :
         {"data/image/window/Window1.png", "data/image/window/window1.png", "DATA/Image/WINDOW/WINDOW1.PNG"}) {
        EXPECT_TRUE(datafiles::Read(path, out)) << path;
        EXPECT_EQ(out, "frame");
    }
    EXPECT_FALSE(datafiles::Exists("data/image/window/Window2.png"));
    // This spelling would lead to the existing Window1.png if the parent step were followed, so
    // the check shows that a path containing ".." is refused rather than resolved.
    EXPECT_FALSE(datafiles::Exists("data/image/../image/window/Window1.png"));
    std::filesystem::remove_all(root);
}

TEST_F(GameTest, ArchivesAreReadBeforeLooseFiles) {
    std::string root = FreshDir("archive");
    std::string packed = FreshDir("packed");
    WriteAll(packed + "/gallery/GalleryName.txt", "from the archive\n");
    WriteAll(packed + "/BGM/Track.ogg", std::string(5000, 'x'));
    // The archive is called Data.dat while the reads ask for data/, so archive names are matched
    // without regard to case too. The packed folder's own name does not appear in the entries:
    // packed/gallery/GalleryName.txt is read as data/gallery/GalleryName.txt.
    std::string cmd = std::string(HIRYO_PACKER) + " " + packed + " " + root + "/Data.dat";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    WriteAll(root + "/data/gallery/GalleryName.txt", "loose\n");
    WriteAll(root + "/data/only-loose.txt", "loose only");
    std::string big(200000, '\0');
    // The pattern repeats every 251 bytes, a prime, so a chunk of a power-of-two size that was
    // dropped, repeated or swapped would not line up with its neighbours and the comparison would
    // fail.
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
    WriteAll(root + "/data/big.bin", big);
    datafiles::SetRoots({root});

    std::string out;
    ASSERT_TRUE(datafiles::Read("data/Gallery/galleryname.TXT", out));
    EXPECT_EQ(out, "from the archive\n");
    ASSERT_TRUE(datafiles::Read("data/bgm/track.ogg", out));
    EXPECT_EQ(out, std::string(5000, 'x'));
    ASSERT_TRUE(datafiles::Read("data/only-loose.txt", out));
    EXPECT_EQ(out, "loose only");

    // Heads: loose or archived, cut at the asked length or whole when shorter;
    // a loose file longer than one read is read whole.
    ASSERT_TRUE(datafiles::Read("data/big.bin", out));
    EXPECT_EQ(out, big);
    const struct {
        const char* path;
        size_t limit;
        std::string want;
    } heads[] = {
        {"data/big.bin", 24, big.substr(0, 24)},
        {"data/big.bin", 70000, big.substr(0, 70000)},
        {"data/only-loose.txt", 24, "loose only"},
        {"data/only-loose.txt", 5, "loose"},
        {"data/bgm/track.ogg", 100, std::string(100, 'x')},
        {"data/gallery/GalleryName.txt", 4, "from"},
    };
    for (const auto& h : heads) {
        SCOPED_TRACE(std::string(h.path) + " " + std::to_string(h.limit));
        // Filling the buffer first shows that ReadHead replaces what it is given; appending to it
        // or leaving it alone would fail the comparison.
        out = "left over";
        ASSERT_TRUE(datafiles::ReadHead(h.path, h.limit, out));
        EXPECT_EQ(out, h.want);
    }
    EXPECT_FALSE(datafiles::ReadHead("data/missing.bin", 24, out));

    // The archive is encrypted: with another key its entries cannot be read.
    std::string key = datafiles::ArchiveKey();
    // The old key was copied above because this setting outlasts the test; without putting it
    // back, later tests could not read what the packer writes.
    datafiles::SetArchiveKey(std::string(86, 'z'));
    // A loose file of the same path lies beside the archive, so a successful read is acceptable
    // here. What must not come back under the wrong key is the archived text.
    EXPECT_TRUE(datafiles::Read("data/gallery/GalleryName.txt", out) == false || out != "from the archive\n");
    datafiles::SetArchiveKey(key);
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(packed);
}

TEST_F(GameTest, TextLinesAreDecodedFromCp932) {
    std::string root = FreshDir("lines");
    // The limit of 4 passed below counts CP932 bytes, not UTF-8 bytes. Each kanji takes two, so
    // the first line's 6 bytes split into 4 and 2, and the ten letters into 4, 4 and 2. The last
    // line has no line end and is still returned, and the carriage return of the first does not
    // show up in the result.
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
    // Three characters fill 6 bytes and a fourth would need 8, so a limit of 7 leaves one byte
    // unused instead of cutting a character in half.
    EXPECT_EQ(cp932::CutUtf8("緋陵の塔", 7), "緋陵の");
    // The letter takes one byte and the kana two, which makes 3 and is over the limit. Cutting
    // stops there: the "b" behind it would fit in the spare byte but is not pulled forward.
    EXPECT_EQ(cp932::CutUtf8("aあb", 2), "a");
    // Half-width katakana are single bytes in CP932 and the other characters here are double, so
    // the round trip covers both widths in one string.
    EXPECT_EQ(cp932::ToUtf8(cp932::FromUtf8("半角ｶﾅと～記号")), "半角ｶﾅと～記号");
}

namespace {

// The bitwise form of the CRC-32 that zip uses, lowest bit first. Bytes are taken as unsigned so
// that values above 0x7F do not sign-extend into the upper bits. An empty string gives 0.
uint32_t Crc32(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
        c ^= b;
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out was 1.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// Appends the low bytes of v, lowest first, as zip fields are stored: 0x04034b50 in 4 bytes
// becomes "PK\3\4". Higher bytes are dropped silently, so the caller picks a width that holds the
// value; 8 is the widest the shift allows.
void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// One entry of a hand-made zip: its real bytes and what the central
// directory claims about them (a claim above 32 bits goes in a zip64 field).
struct ZipEntry {
    std::string name, data;
    // These go into the central directory only; the local header gets the real length of data. The
    // compressed claim is written in 4 bytes with no zip64 form, so it has to stay below
    // 0xFFFFFFFF.
    uint64_t claimedSize, claimedCompSize;
    int method = 0;  // 0 stored, 8 deflated
};

// Builds the archive in the order the format asks for: each local header with its data, then the
// central directory, then the end record that says where the directory starts. Both parts grow in
// one pass, the directory in its own string, because its position is known only once all data is
// written.
std::string MakeZip(const std::vector<ZipEntry>& entries) {
    std::string zip, central;
    for (const ZipEntry& e : entries) {
        // Taken before anything of this entry is appended, since the directory must point at the
        // start of the local header.
        uint64_t offset = zip.size();
        uint32_t crc = Crc32(e.data);
        Put(zip, 0x04034b50, 4);
        Put(zip, 20, 2);
        Put(zip, 0, 2);
        // The method is only a label: data is written as it stands and is not compressed, so an
        // entry marked 8 suits tests that expect refusal before inflating.
        Put(zip, e.method, 2);
        Put(zip, 0, 2);
        // Day 1 of month 1 of 1980 in the packed DOS date. Day and month count from 1, so a plain
        // zero would not be a date.
        Put(zip, 0x21, 2);
        Put(zip, crc, 4);
        Put(zip, e.data.size(), 4);
        Put(zip, e.data.size(), 4);
        Put(zip, e.name.size(), 2);
        Put(zip, 0, 2);
        zip += e.name + e.data;

        // The comparison includes 0xFFFFFFFF itself because that value in the 32-bit field means
        // "look in the zip64 field". A claim of 0xFFFFFFF0 still fits and is written directly.
        bool big = e.claimedSize >= 0xFFFFFFFFu;
        std::string extra;
        if (big) {
            // Tag 1 marks the zip64 field and 8 is the length of what follows. Only the
            // uncompressed size is in it, because a zip64 field holds just those values whose
            // ordinary field carries the marker.
            Put(extra, 1, 2);
            Put(extra, 8, 2);
            Put(extra, e.claimedSize, 8);
        }
        Put(central, 0x02014b50, 4);
        Put(central, 45, 2);
        Put(central, big ? 45 : 20, 2);
        Put(central, 0, 2);
        Put(central, e.method, 2);
        Put(central, 0, 2);
        Put(central, 0x21, 2);
        Put(central, crc, 4);
        Put(central, e.claimedCompSize, 4);
        Put(central, big ? 0xFFFFFFFFu : e.claimedSize, 4);
        Put(central, e.name.size(), 2);
        Put(central, extra.size(), 2);
        Put(central, 0, 2);
        Put(central, 0, 2);
        Put(central, 0, 2);
        Put(central, 0, 4);
        Put(central, offset, 4);
        central += e.name + extra;
    }
    // Must be read before the directory is appended; afterwards zip.size() would point past it.
    uint64_t cdOffset = zip.size();
    zip += central;
    Put(zip, 0x06054b50, 4);
    Put(zip, 0, 2);
    Put(zip, 0, 2);
    Put(zip, entries.size(), 2);
    Put(zip, entries.size(), 2);
    Put(zip, central.size(), 4);
    Put(zip, cdOffset, 4);
    Put(zip, 0, 2);
    return zip;
}

// Counts line ends, so a message without a final newline would not be counted.
size_t Lines(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '\n')); }

}  // namespace

// The table fixes the limits on both sides. A stored entry may occupy more bytes than it yields
// (100 from 128) but not fewer. A deflated one may grow about 1032 times, the most deflate can
// reach, with one byte of slack: 100 compressed bytes allow 101 * 1032 = 104232, and 104233 is
// refused.
TEST(DataFiles, EntrySizesMustFitTheArchive) {
    struct Row {
        uint64_t size, comp;
        bool stored;
        uint64_t archive;
        const char* problem;  // "" when plausible
    } rows[] = {
        {100, 128, true, 10'000, ""},
        {100, 100, true, 100, ""},
        {0, 0, true, 22, ""},
        {101, 100, true, 10'000, "claims 101 bytes but stores 100"},
        {1ull << 44, 100, true, 10'000, "claims 17592186044416 bytes"},
        {100, 10'001, true, 10'000, "compressed bytes in an archive of 10000"},
        {103'200, 100, false, 10'000, ""},
        {104'232, 100, false, 10'000, ""},
        {104'233, 100, false, 10'000, "claims 104233 bytes from 100 compressed"},
        {0xFFFFFFF0ull, 2'000'000, false, 3'000'000, "claims 4294967280 bytes"},
    };
    for (const Row& r : rows) {
        std::string got = datafiles::ImplausibleEntry(r.size, r.comp, r.stored, r.archive);
        if (*r.problem == '\0')
            EXPECT_EQ(got, "") << r.size;
        else
            EXPECT_NE(got.find(r.problem), std::string::npos) << r.size << ": " << got;
    }
}

// Entries whose directory lies about their size are missing files, said once
// each, and cost neither memory nor time; honest entries beside them still read.
TEST_F(GameTest, DamagedArchiveEntriesAreMissingFiles) {
    std::string root = FreshDir("damaged");
    std::string good = "an honest entry";
    std::string payload(3000, 'p');
    // Each bad entry lies in one way. The first four have claims that the sizes alone disprove.
    // The claim of 3010 bytes in short.png is plausible in an archive holding over 15000, so it
    // passes that check and fails only while being read, which is why its message differs below.
    std::vector<ZipEntry> entries = {
        {"good.txt", good, good.size(), good.size()},
        {"huge.png", payload, 1ull << 44, payload.size()},                 // 16 TiB
        {"four.png", payload, 0xFFFFFFF0ull, payload.size()},              // 4 GiB
        {"wide.png", payload, payload.size(), 0xFFFFFFF0ull},              // more compressed bytes than the archive
        {"inflated.png", payload, 0xFFFFFFF0ull, payload.size(), 8},       // beyond what deflate can expand to
        {"short.png", payload, payload.size() + 10, payload.size() + 10},  // the data ends early
    };
    WriteAll(root + "/data.dat", MakeZip(entries));
    datafiles::SetRoots({root});
    auto started = std::chrono::steady_clock::now();
    ::testing::internal::CaptureStderr();
    std::string out;
    ASSERT_TRUE(datafiles::Read("data/good.txt", out));
    EXPECT_EQ(out, good);
    for (const char* name : {"huge.png", "four.png", "wide.png", "inflated.png", "short.png"}) {
        // The second read has to fail again without another report: ten failed reads, and the
        // Exists call after them, leave five lines in all.
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_FALSE(datafiles::Read(std::string("data/") + name, out)) << name;
        }
    }
    EXPECT_FALSE(datafiles::Exists("data/huge.png"));
    std::string err = ::testing::internal::GetCapturedStderr();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // A generous bound on the wall clock; working through a claimed 16 TiB, or even 4 GiB, would
    // be likely to exceed it.
    EXPECT_LT(seconds, 2.0);
    EXPECT_EQ(Lines(err), 5u) << err;
    std::string archive = disk::Shown(root + "/data.dat");
    for (const char* name : {"huge.png", "four.png", "wide.png", "inflated.png"})
        EXPECT_NE(err.find("hiryo: damaged archive " + archive + ": entry " + name + " claims"), std::string::npos)
            << err;
    EXPECT_NE(err.find("hiryo: cannot read short.png in archive " + archive + ": "), std::string::npos) << err;
    std::filesystem::remove_all(root);
}

// Files named after the folder go in at the archive's top, in place of the
// folder's own file of that name (the typeface comes from a package).
TEST_F(GameTest, PackerAddsNamedFilesAtTheTop) {
    std::string root = FreshDir("extra");
    std::string packed = FreshDir("extrasrc");
    std::string outside = FreshDir("outside");
    WriteAll(packed + "/face.ttf", "stale copy");
    WriteAll(packed + "/image/Logo.png", "logo");
    WriteAll(outside + "/face.ttf", "the package's typeface");
    // Arguments after the archive path name the extra files. Only the last part of such a path
    // becomes the entry name, so outside/face.ttf replaces the folder's stale face.ttf.
    std::string cmd = std::string(HIRYO_PACKER) + " " + packed + " " + root + "/data.dat " + outside + "/face.ttf";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    datafiles::SetRoots({root});
    std::string out;
    ASSERT_TRUE(datafiles::Read("data/face.ttf", out));
    EXPECT_EQ(out, "the package's typeface");
    ASSERT_TRUE(datafiles::Read("data/image/Logo.png", out));
    EXPECT_EQ(out, "logo");
    // An extra file that does not exist must make the packer exit with an error rather than leave
    // the file out. The redirection only keeps its message out of the test output.
    cmd = std::string(HIRYO_PACKER) + " " + packed + " " + root + "/data.dat " + outside + "/absent.ttf 2>/dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0);
    for (const auto& d : {root, packed, outside}) std::filesystem::remove_all(d);
}

// The packer's own archive with a size patched in its central directory.
TEST_F(GameTest, PackedArchiveWithAPatchedSizeIsAMissingFile) {
    std::string root = FreshDir("patched");
    std::string packed = FreshDir("patchsrc");
    WriteAll(packed + "/image/Big.png", std::string(4000, 'b'));
    WriteAll(packed + "/image/Fine.png", std::string(4000, 'f'));
    std::string cmd = std::string(HIRYO_PACKER) + " " + packed + " " + root + "/data.dat";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string zip = testing_support::ReadAll(root + "/data.dat");
    // The signature of the first central directory header. The explicit length keeps the string to
    // these four bytes.
    size_t cd = zip.find(std::string("PK\1\2", 4));
    ASSERT_NE(cd, std::string::npos);
    // The fixed part of a directory header is 46 bytes and the name follows it. This confirms that
    // a real header was found and that it belongs to Big.png, before any byte is changed.
    ASSERT_EQ(zip.compare(cd + 46, 13, "image/Big.png"), 0);
    // The uncompressed size sits 24 bytes into the header, lowest byte first, so F0 FF FF FF reads
    // as 4294967280. It stays under 0xFFFFFFFF, which would send the reader to a zip64 field
    // instead.
    for (int i = 0; i < 4; ++i) zip[cd + 24 + i] = static_cast<char>(i == 0 ? 0xF0 : 0xFF);  // 4 GiB - 16
    WriteAll(root + "/data.dat", zip);
    datafiles::SetRoots({root});
    ::testing::internal::CaptureStderr();
    std::string out;
    EXPECT_FALSE(datafiles::Read("data/image/Big.png", out));
    ASSERT_TRUE(datafiles::Read("data/image/Fine.png", out));
    EXPECT_EQ(out, std::string(4000, 'f'));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("entry image/Big.png claims 4294967280 bytes"), std::string::npos) << err;
    EXPECT_EQ(Lines(err), 1u) << err;
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(packed);
}

// A broken archive, an entry that does not decrypt and a missing data tree
// each say what, which file and why, once.
TEST_F(GameTest, UnreadableDataIsSaidOnce) {
    std::string root = FreshDir("unreadable");
    WriteAll(root + "/data.dat", "PK\3\4 this is no archive");
    WriteAll(root + "/data/image/Loose.png", "loose");
    std::string packed = FreshDir("keyed");
    WriteAll(packed + "/Voice.wav", "secret");
    // The first part of a path picks the archive: sound/Voice.wav is entry Voice.wav of sound.dat,
    // just as data/ paths go to data.dat.
    std::string cmd = std::string(HIRYO_PACKER) + " " + packed + " " + root + "/sound.dat";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string empty = FreshDir("nothing");
    std::string key = datafiles::ArchiveKey();

    ::testing::internal::CaptureStderr();
    datafiles::SetRoots({root});
    std::string out;
    for (int twice = 0; twice < 2; ++twice) {
        ASSERT_TRUE(datafiles::Read("data/image/Loose.png", out));  // loose files still serve
        EXPECT_EQ(out, "loose");
    }
    // The wrong key is in place before sound.dat is first read, so the archive itself is found but
    // its entry cannot be decrypted. That gives the second of the three reports.
    datafiles::SetArchiveKey(std::string(86, 'z'));
    for (int twice = 0; twice < 2; ++twice) EXPECT_FALSE(datafiles::Read("sound/Voice.wav", out));
    datafiles::SetArchiveKey(key);
    // Moving to a root with neither an archive nor a data folder brings the third report, which
    // names the root instead of a file.
    datafiles::SetRoots({empty});
    for (int twice = 0; twice < 2; ++twice) EXPECT_FALSE(datafiles::Read("data/image/Logo.png", out));
    std::string err = ::testing::internal::GetCapturedStderr();

    // Six reads, each kind made twice, give one line per cause.
    EXPECT_EQ(Lines(err), 3u) << err;
    EXPECT_NE(err.find("hiryo: cannot open archive " + disk::Shown(root + "/data.dat") + ": "), std::string::npos)
        << err;
    EXPECT_NE(err.find("hiryo: cannot read Voice.wav in archive " + disk::Shown(root + "/sound.dat") + ": "),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("hiryo: no game data: neither data.dat nor data/ in " + disk::Shown(empty)), std::string::npos)
        << err;
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(packed);
    std::filesystem::remove_all(empty);
}

// Every read tries the places in their order: a nearer archive whose entry
// does not read gives way to the next, read after read; a loose file gone
// since it was found gives way to the next root; and no archive is opened
// while one in front of it serves.
TEST_F(GameTest, EachReadTriesThePlacesInOrder) {
    std::string first = FreshDir("first");
    std::string second = FreshDir("second");
    std::string payload = "the nearer archive's bytes";
    // data/gallery.dat: its entry's data ends early; data.dat: an honest one.
    WriteAll(first + "/data/gallery.dat", MakeZip({{"Name.txt", payload, payload.size() + 10, payload.size() + 10}}));
    WriteAll(first + "/data.dat", MakeZip({{"gallery/Name.txt", "from data.dat", 13, 13}}));
    WriteAll(first + "/data/gone.txt", "loose in the first root");
    WriteAll(second + "/data/gone.txt", "loose in the second root");
    WriteAll(second + "/data.dat", "PK\3\4 this is no archive");
    datafiles::SetRoots({first, second});

    ::testing::internal::CaptureStderr();
    std::string out;
    for (int twice = 0; twice < 2; ++twice) {
        SCOPED_TRACE(twice);
        ASSERT_TRUE(datafiles::Read("data/gallery/Name.txt", out));
        EXPECT_EQ(out, "from data.dat");
        // The file still exists as far as callers can tell, because data.dat can serve it although
        // the nearer entry cannot be read.
        EXPECT_TRUE(datafiles::Exists("data/gallery/Name.txt"));
    }
    ASSERT_TRUE(datafiles::Read("data/gone.txt", out));
    EXPECT_EQ(out, "loose in the first root");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Lines(err), 1u) << err;  // the short entry, once; the second root's broken data.dat unopened
    EXPECT_NE(err.find("cannot read Name.txt in archive " + disk::Shown(first + "/data/gallery.dat")),
              std::string::npos)
        << err;

    // Deleted after a successful read, so any remembered location is now out of date and the next
    // read has to move on to the second root.
    std::filesystem::remove(first + "/data/gone.txt");
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(datafiles::Read("data/gone.txt", out));
    EXPECT_EQ(out, "loose in the second root");
    err = ::testing::internal::GetCapturedStderr();
    // With nothing left in the first root, the second root's archive is tried before its loose
    // file. It is broken, so it is reported here for the first time, and the loose copy then
    // serves the read.
    EXPECT_NE(err.find("cannot open archive " + disk::Shown(second + "/data.dat")), std::string::npos) << err;
    for (const auto& d : {first, second}) std::filesystem::remove_all(d);
}
