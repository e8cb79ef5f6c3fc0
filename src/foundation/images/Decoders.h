#pragma once

// The formats that DecodeImage tries. A decoder reads nothing outside `file`, and allocates no picture larger
// than a file of that size could hold.

#include "foundation/images/ImageFile.h"

class CImagePng : public CImageFile {
public:
    explicit CImagePng(ByteSpan file) { mfFinish(EIK_Png, mfDecode(file)); }

private:
    struct SReader;
    EImageError mfDecode(ByteSpan file);
    bool mfReadCatchingErrors(SReader& reader);
    bool mfRead(SReader& reader);
};

/// A format whose whole reading is one function, `mfDecode`, defined by each format's own file.
template <EImageKind Kind>
class TImageDecoder : public CImageFile {
public:
    explicit TImageDecoder(ByteSpan file) { mfFinish(Kind, mfDecode(file)); }

private:
    EImageError mfDecode(ByteSpan file);
};

/// The first picture of the file.
using CImageGif = TImageDecoder<EIK_Gif>;
/// Version 5 with one plane of 8 bits, up to 640 x 480.
using CImagePcx = TImageDecoder<EIK_Pcx>;
using CImageJpeg = TImageDecoder<EIK_Jpeg>;
/// Colour-mapped, true colour or grey; plain or run-length encoded.
using CImageTga = TImageDecoder<EIK_Tga>;
