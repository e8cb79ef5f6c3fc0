#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ImageWriter.h"

struct SRgb {
    int r, g, b;

    bool operator==(const SRgb&) const = default;
};
std::ostream& operator<<(std::ostream& out, const SRgb& color);

inline constexpr SRgb kBlackRgb{0, 0, 0};
inline constexpr SRgb kWhiteRgb{255, 255, 255};

/// A pixel whose colour was worked out by hand. Pixels count from the top left.
struct SProbe {
    int x, y;
    SRgb color;
    const char* what = "";
};

/// A frame that was read back, whichever back end drew it.
class CPicture {
public:
    CPicture() = default;
    explicit CPicture(content::SImage image) : mImage(std::move(image)) {}

    int mfWidth() const { return mImage.width; }
    int mfHeight() const { return mImage.height; }
    SRgb mfAt(int x, int y) const;
    /// Number of pixels within `tolerance` levels of a colour.
    int mfCount(const SRgb& color, int tolerance = 2) const;
    /// Share of the pixels, 0 to 1, that lie within `tolerance` levels of the other picture's.
    double mfAgreement(const CPicture& other, int tolerance = 8) const;

    /// The same against a Direct3D picture of this OpenGL one. Direct3D samples half a pixel further left and
    /// up, so a pixel of either lies where four of the other meet, and may be anything between those.
    double mfAgreementAtCorners(const CPicture& direct3D, int tolerance = 8) const;

    /// For EXPECT_TRUE: every probe is within `tolerance` levels in each channel.
    testing::AssertionResult mfShows(const std::vector<SProbe>& probes, int tolerance = 2) const;

    /// Writes build/<preset>/pictures/<name>.png.
    void mfSave(const std::string& name) const;

private:
    content::SImage mImage;
};
