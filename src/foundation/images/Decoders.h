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

/// The first picture of the file.
class CImageGif : public CImageFile {
public:
    explicit CImageGif(ByteSpan file) { mfFinish(EIK_Gif, mfDecode(file)); }

private:
    EImageError mfDecode(ByteSpan file);
};

/// Version 5 with one plane of 8 bits, up to 640 x 480.
class CImagePcx : public CImageFile {
public:
    explicit CImagePcx(ByteSpan file) { mfFinish(EIK_Pcx, mfDecode(file)); }

private:
    EImageError mfDecode(ByteSpan file);
};

class CImageJpeg : public CImageFile {
public:
    explicit CImageJpeg(ByteSpan file) { mfFinish(EIK_Jpeg, mfDecode(file)); }

private:
    EImageError mfDecode(ByteSpan file);
};

/// Colour-mapped, true colour or grey; plain or run-length encoded.
class CImageTga : public CImageFile {
public:
    explicit CImageTga(ByteSpan file) { mfFinish(EIK_Tga, mfDecode(file)); }

private:
    EImageError mfDecode(ByteSpan file);
};
