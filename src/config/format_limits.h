#pragma once

#include <cstddef>

namespace ndis {

// Every limit of the configuration file format and its model, in one place. Texts are
// Windows-1252 bytes, so capacities are byte counts.

inline constexpr std::size_t NameCapacity = 31;         // host and profile names, protocol, profile
inline constexpr std::size_t AddressCapacity = 16;      // X.121 addresses, NUI, PPP IDs, passwords
inline constexpr std::size_t PhoneNumberCapacity = 25;  // digits and dial characters
inline constexpr std::size_t MacAddressLength = 12;     // hexadecimal digits
inline constexpr std::size_t ProtocolTextCapacity = 49; // the partner dialog's protocol box

// The partner dialog adds no phone number once the partners hold this many in all; the reader
// imposes no such total.
inline constexpr std::size_t PhoneNumberLimit = 300;

// The reader takes a line in pieces of at most this many bytes, its line feed included; the
// rest of a longer line reads as the next line.
inline constexpr std::size_t PieceLength = 1022;

// The PROFILE and PROTOCOL values of a host are cut to this length before they are looked up.
inline constexpr std::size_t ReferenceValueLength = 32;

// Warnings are appended only while the log holds fewer than WarningLogLimit bytes, and the log
// never grows beyond WarningLogCapacity (the driver's 800-byte buffer with its terminator).
inline constexpr std::size_t WarningLogLimit = 600;
inline constexpr std::size_t WarningLogCapacity = 799;

// Sections with the same text all take the first one's values, phone numbers included, so a
// small file of repeated headers could ask for unbounded memory and time. A read converts at
// most one phone number value per FileBytesPerPhoneValue bytes of the file, plus
// PhoneValueAllowanceFloor; a file without repeated sections never comes near, as a phone number
// line takes at least 8 bytes ("TELNO=1" and its line feed). Beyond it the read reports the
// memory shortage.
inline constexpr std::size_t FileBytesPerPhoneValue = 8;
inline constexpr std::size_t PhoneValueAllowanceFloor = 65536;

} // namespace ndis
