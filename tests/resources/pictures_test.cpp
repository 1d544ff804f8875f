#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ndis {
namespace {

std::vector<unsigned char> ReadResource(const std::string& relativePath)
{
    std::ifstream in(std::string(NDISCFG_SOURCE_DIR) + "/src/resources/" + relativePath,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const std::vector<unsigned char>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | bytes.at(at + static_cast<std::size_t>(i));
    }
    return value;
}

// The colour of palette entry `index` of a 4-bit image whose info header starts at `info`,
// as red | green << 8 | blue << 16, the form the paint rules give key colours in.
std::uint32_t PaletteColour(const std::vector<unsigned char>& bytes, std::size_t info,
                            unsigned index)
{
    const std::size_t entry = info + 40 + 4 * index;
    return bytes.at(entry + 2) | bytes.at(entry + 1) << 8 | bytes.at(entry) << 16;
}

// Rows are stored bottom up; the top left pixel is the high nibble of the last row's first byte.
unsigned TopLeftIndex(const std::vector<unsigned char>& bytes, std::size_t pixels, int width,
                      int height)
{
    const std::size_t stride = (static_cast<std::size_t>(width) + 7) / 8 * 4;
    return bytes.at(pixels + stride * static_cast<std::size_t>(height - 1)) >> 4;
}

// Every form of a picture, at twice the size and for dark colour schemes too, keeps its key.
TEST(Pictures, BitmapsAre16ColourWithTheKeyColourAsBackground)
{
    struct Case
    {
        std::string name;
        int width;
        int height;
        std::uint32_t background;
    };
    std::vector<Case> cases = {{"1", 100, 100, 0x808000}, {"1@2x", 200, 200, 0x808000}};
    const Case picturesWithDarkForms[] = {
        {"109", 220, 80, 0xC0C0C0}, {"120", 99, 28, 0xC0C0C0}, {"121", 40, 16, 0xFFFFFF},
        {"122", 40, 16, 0xFFFFFF},  {"123", 40, 16, 0xFFFFFF},
    };
    for (const Case& c : picturesWithDarkForms) {
        for (const char* form : {"", "-dark"}) {
            cases.push_back({c.name + form, c.width, c.height, c.background});
            cases.push_back({c.name + form + "@2x", 2 * c.width, 2 * c.height, c.background});
        }
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto bmp = ReadResource("bitmaps/bitmap_" + c.name + ".bmp");
        ASSERT_GT(bmp.size(), 54u);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Le(bmp, 2, 4), bmp.size());
        EXPECT_EQ(static_cast<int>(Le(bmp, 18, 4)), c.width);
        EXPECT_EQ(static_cast<int>(Le(bmp, 22, 4)), c.height);
        EXPECT_EQ(Le(bmp, 28, 2), 4u); // bits per pixel
        EXPECT_EQ(Le(bmp, 30, 4), 0u); // uncompressed
        const std::size_t pixels = Le(bmp, 10, 4);
        const std::size_t stride = (static_cast<std::size_t>(c.width) + 7) / 8 * 4;
        EXPECT_EQ(bmp.size(), pixels + stride * static_cast<std::size_t>(c.height));
        EXPECT_EQ(PaletteColour(bmp, 14, TopLeftIndex(bmp, pixels, c.width, c.height)),
                  c.background);
    }
}

TEST(Pictures, IconsHoldA32A16AndA64PixelImageOf16Colours)
{
    for (const char* name : {"2", "NDISICON"}) {
        SCOPED_TRACE(name);
        const auto ico = ReadResource(std::string("icons/icon_") + name + ".ico");
        ASSERT_GT(ico.size(), 6u + 3 * 16);
        EXPECT_EQ(Le(ico, 2, 2), 1u); // an icon, not a cursor
        ASSERT_EQ(Le(ico, 4, 2), 3u);
        const int sizes[] = {32, 16, 64};
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t entry = 6 + 16 * i;
            EXPECT_EQ(static_cast<int>(ico.at(entry)), sizes[i]);
            EXPECT_EQ(static_cast<int>(ico.at(entry + 1)), sizes[i]);
            EXPECT_EQ(Le(ico, entry + 6, 2), 4u);
            const std::size_t image = Le(ico, entry + 12, 4);
            EXPECT_EQ(Le(ico, image + 14, 2), 4u);
            EXPECT_LE(image + Le(ico, entry + 8, 4), ico.size());
        }
    }
}

} // namespace
} // namespace ndis
