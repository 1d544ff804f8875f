/*
 * Defines the two constant tables behind the protocol and ISDN service choices. Each protocol row
 * joins a file keyword, a display text number and flag bits to a 31-byte parameter image, which
 * Link assembles from the shared layer-2 and layer-3 blocks above the table. A service row pairs a
 * service indicator with a range of additional info values. A row's position in the protocol table
 * is its number, so inserting or reordering rows renumbers the protocols after them.
 */
#include "config/tables.h"

#include "resources/string_ids.h"

#include <cstddef>

namespace ndis {
namespace {

// A link layer parameter block: a length byte and its data, zero beyond the length.
template <std::size_t Capacity> struct LinkBlock
{
    std::uint8_t length;
    std::array<std::uint8_t, Capacity> data;
};

using Layer2Block = LinkBlock<9>;
using Layer3Block = LinkBlock<13>;

// The length is written by hand and nothing derives it from the data, so change both together.
// Here 8 leaves the ninth data byte zero.
constexpr Layer2Block L2A{8, {0x03, 0x08, 0x03, 0x01, 0x08, 0x07, 0x00, 0x00}};
constexpr Layer2Block L2B{2, {0x03, 0x08}};
// All eight _56 rows use this block, whatever their layer-2 code.
constexpr Layer2Block L2C{9, {0x03, 0x08, 0x03, 0x01, 0x08, 0x07, 0xAA, 0x00, 0x00}};
constexpr Layer3Block L30{0, {}};
// Only the two X.25 rows use this block, and only they end in the word 2.
constexpr Layer3Block L3X{
    13, {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08}};

// The 31 bytes after the flags byte: a zero byte, the layer-2 code, its block, the layer-3 code,
// its block and a final word; words little-endian.
constexpr std::array<std::uint8_t, 31> Link(std::uint16_t layer2, const Layer2Block& block2,
                                            std::uint16_t layer3, const Layer3Block& block3,
                                            std::uint16_t last)
{
    // Zero-filling supplies the leading zero byte, which is why writing starts at 1.
    std::array<std::uint8_t, 31> bytes{};
    std::size_t at = 1;
    const auto word = [&](std::uint16_t value) {
        // Low byte first on any host: 0xF1 becomes F1 00.
        bytes[at++] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[at++] = static_cast<std::uint8_t>(value >> 8);
    };
    const auto block = [&](std::uint8_t length, const auto& data) {
        bytes[at++] = length;
        // Copies the whole capacity, not just `length` bytes, so that later fields keep their
        // offsets: the layer-3 code is at 13 even after L2B with its length of 2.
        for (const std::uint8_t byte : data) {
            bytes[at++] = byte;
        }
    };
    word(layer2);
    block(block2.length, block2.data);
    word(layer3);
    block(block3.length, block3.data);
    // Fills bytes 29 and 30, the last two: 1 + 2 + 10 + 2 + 14 + 2 = 31.
    word(last);
    return bytes;
}

} // namespace

// Rows 8 to 15 repeat rows 0 to 7 in order with Proto56k added, as 0x02 becomes 0x0A for UIFRAMES.
// The last eight rows carry ProtoPpp and ProtoAsync (0x60); those with a rate in the keyword share
// identical link parameters, so only keyword and text tell them apart.
const std::array<ProtocolEntry, ProtocolCount> ProtocolTable = {{
    {"X.75", TextProtocolX75, 0x00, Link(1, L2A, 4, L30, 0)},
    {"HDLC", TextProtocolHdlc, 0x00, Link(2, L2B, 4, L30, 0)},
    {"UIFRAMES", TextProtocolUiFrames, 0x02, Link(2, L2B, 4, L30, 0)},
    {"X.25", TextProtocolX25, 0x10, Link(1, L2A, 2, L3X, 2)},
    {"T.70", TextProtocolT70, 0x00, Link(1, L2A, 1, L30, 0)},
    {"CISCOHDLC", TextProtocolCiscoHdlc, 0x01, Link(2, L2B, 4, L30, 0)},
    {"PPP", TextProtocolPpp, 0x20, Link(2, L2B, 0xF1, L30, 0)},
    {"PPPASYNC", TextProtocolPppAsync, 0x20, Link(2, L2B, 0xF2, L30, 0)},
    {"X.75_56", TextProtocolX75, 0x08, Link(1, L2C, 4, L30, 0)},
    {"HDLC_56", TextProtocolHdlc, 0x08, Link(2, L2C, 4, L30, 0)},
    {"UIFRAMES_56", TextProtocolUiFrames, 0x0A, Link(2, L2C, 4, L30, 0)},
    {"X.25_56", TextProtocolX25, 0x18, Link(1, L2C, 2, L3X, 2)},
    {"T.70_56", TextProtocolT70, 0x08, Link(1, L2C, 1, L30, 0)},
    {"CISCOHDLC_56", TextProtocolCiscoHdlc, 0x09, Link(2, L2C, 4, L30, 0)},
    {"PPP_56", TextProtocolPpp, 0x28, Link(2, L2C, 0xF1, L30, 0)},
    {"PPPASYNC_56", TextProtocolPppAsync, 0x28, Link(2, L2C, 0xF2, L30, 0)},
    {"PPPMODEM", TextProtocolPppModem, 0x60, Link(0xF0, L2B, 0xF2, L30, 0)},
    {"PPPASYNC_38400", TextProtocolPppAsync38400, 0x60, Link(2, L2B, 0xF2, L30, 0)},
    {"PPPASYNC_19200", TextProtocolPppAsync19200, 0x60, Link(2, L2B, 0xF2, L30, 0)},
    {"PPPASYNC_14400", TextProtocolPppAsync14400, 0x60, Link(2, L2B, 0xF2, L30, 0)},
    {"PPPASYNC_9600", TextProtocolPppAsync9600, 0x60, Link(2, L2B, 0xF2, L30, 0)},
    {"PPPASYNC_4800", TextProtocolPppAsync4800, 0x60, Link(2, L2B, 0xF2, L30, 0)},
    {"PPPASYNC_2400", TextProtocolPppAsync2400, 0x60, Link(2, L2B, 0xF2, L30, 0)},
    {"PPPASYNC_1200", TextProtocolPppAsync1200, 0x60, Link(2, L2B, 0xF2, L30, 0)},
}};

// Ranges include both ends and do not overlap within one service indicator: 7 has 0, 160 to 191
// and 192 to 255. The -1 in the last five rows needs the signed 16-bit field.
const std::array<IsdnServiceEntry, IsdnServiceCount> IsdnServiceTable = {{
    {TextServiceIsdnTelephony, 1, 1, 1},
    {TextServiceAnalogTelephony, 1, 2, 2},
    {TextServiceAbServices, 2, 1, 1},
    {TextServiceFax23, 2, 2, 2},
    {TextServiceFax4, 4, 0, 0},
    {TextServiceBtx, 5, 0, 0},
    {TextServiceDataTransfer, 7, 0, 0},
    {TextServiceSyncBitrateAdaption, 7, 160, 191},
    {TextServiceAsyncBitrateAdaption, 7, 192, 255},
    {TextServiceX25Uc8, 8, 1, 1},
    {TextServiceX25Uc9, 8, 2, 2},
    {TextServiceX25Uc10, 8, 3, 3},
    {TextServiceX25Uc11, 8, 4, 4},
    {TextServiceX25Uc13, 8, 5, 5},
    {TextServiceX25PacketMode, 8, 135, 135},
    {TextServiceUnknown9, 9, -1, 0},
    {TextServiceUnknown10, 10, -1, 0},
    {TextServiceUnknown13, 13, -1, 0},
    {TextServiceUnknown14, 14, -1, 0},
    {TextServiceUnknown15, 15, -1, 0},
}};

} // namespace ndis
