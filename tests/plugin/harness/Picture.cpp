#include "tests/plugin/harness/Picture.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "host/DataFolder.h"
#include "host/windows/Plugin.h"

namespace {

SRgb sUnpack(uint32_t pixel) {
    return {PixelChannel(pixel, 0), PixelChannel(pixel, 1), PixelChannel(pixel, 2)};
}

int sDistance(const SRgb& a, const SRgb& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

/// Whether each channel is within what the 2 x 2 pixels from (left, top) span.
bool sLiesBetween(const SRgb& color, const CPicture& picture, int left, int top, int tolerance) {
    const auto at = [&](int x, int y) {
        return picture.mfAt(std::clamp(x, 0, picture.mfWidth() - 1),
                            std::clamp(y, 0, picture.mfHeight() - 1));
    };
    const SRgb four[] = {at(left, top), at(left + 1, top), at(left, top + 1), at(left + 1, top + 1)};
    return std::ranges::all_of(std::array{&SRgb::r, &SRgb::g, &SRgb::b}, [&](int SRgb::*channel) {
        const auto [low, high] = std::ranges::minmax(four, {}, channel);
        return color.*channel >= low.*channel - tolerance && color.*channel <= high.*channel + tolerance;
    });
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const SRgb& color) {
    return out << '{' << color.r << ", " << color.g << ", " << color.b << '}';
}

SRgb CPicture::mfAt(int x, int y) const {
    if (x < 0 || x >= mfWidth() || y < 0 || y >= mfHeight()) throw std::out_of_range("outside the picture");
    return sUnpack(mImage.At(x, y));
}

int CPicture::mfCount(const SRgb& color, int tolerance) const {
    int count = 0;
    for (const uint32_t pixel : mImage.pixels) count += sDistance(sUnpack(pixel), color) <= tolerance;
    return count;
}

double CPicture::mfAgreement(const CPicture& other, int tolerance) const {
    if (mImage.pixels.empty() || mfWidth() != other.mfWidth() || mfHeight() != other.mfHeight()) return 0;
    int alike = 0;
    for (size_t i = 0; i < mImage.pixels.size(); ++i)
        alike += sDistance(sUnpack(mImage.pixels[i]), sUnpack(other.mImage.pixels[i])) <= tolerance;
    return alike / static_cast<double>(mImage.pixels.size());
}

double CPicture::mfAgreementAtCorners(const CPicture& direct3D, int tolerance) const {
    if (mImage.pixels.empty() || mfWidth() != direct3D.mfWidth() || mfHeight() != direct3D.mfHeight())
        return 0;
    int alike = 0;
    for (int y = 0; y < mfHeight(); ++y) {
        for (int x = 0; x < mfWidth(); ++x) {
            alike += sLiesBetween(direct3D.mfAt(x, y), *this, x - 1, y - 1, tolerance) ||
                     sLiesBetween(mfAt(x, y), direct3D, x, y, tolerance);
        }
    }
    return alike / static_cast<double>(mImage.pixels.size());
}

testing::AssertionResult CPicture::mfShows(const std::vector<SProbe>& probes, int tolerance) const {
    testing::AssertionResult failure = testing::AssertionFailure();
    bool failed = false;
    for (const SProbe& probe : probes) {
        const SRgb seen = mfAt(probe.x, probe.y);
        if (sDistance(seen, probe.color) <= tolerance) continue;
        failed = true;
        failure << "\n  " << probe.x << ", " << probe.y << " is " << seen << ", not " << probe.color << ' '
                << probe.what;
    }
    return failed ? failure : testing::AssertionSuccess();
}

void CPicture::mfSave(const std::string& name) const {
    host::SaveFile(host::ProgramFolder().parent_path() / "pictures" / (name + ".png"),
                   content::EncodePng(mImage, false));
}
