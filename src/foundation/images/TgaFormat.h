#pragma once

// The image type is one of the first three, plus kTgaRunLength when packed.
constexpr int kTgaMapped = 1;
constexpr int kTgaTrueColor = 2;
constexpr int kTgaGrey = 3;
constexpr int kTgaRunLength = 8;

// The descriptor byte. Its top two bits are 1 or 2 for rows interleaved two or four ways.
constexpr int kTgaTopFirst = 0x20;
constexpr int kTgaInterleaveShift = 6;

// A packet begins with its pixel count less one, marked when a single pixel is repeated.
constexpr int kTgaRunPacket = 0x80;
constexpr int kTgaMaxPacket = 128;
