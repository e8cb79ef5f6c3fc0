// Which clusters see and hear each other. The data is a cluster count, two row offsets for each cluster,
// and the rows, in which a zero byte and a count stand for a run of zeros.

#include <algorithm>
#include <cstring>

#include "engine_link/Services.h"
#include "models/level/LevelLoad.h"

namespace {

enum ERowKind { ROW_PVS, ROW_PHS, NUM_ROW_KINDS };

constexpr uint8_t kAllVisible = 0xff;

uint8_t sRows[NUM_ROW_KINDS][kMaxVisRowBytes];

int sRowBytes(int numClusters) {
    return (numClusters + 7) / 8;
}

int32_t* sHeaderWords(uint8_t* visData) {
    return reinterpret_cast<int32_t*>(visData);
}

/// Converts the header into `words`. False unless it has rows for all of the level's clusters.
bool sConvertHeader(CByteReader in, int32_t* words, int levelClusters) {
    const int numClusters = in.I32();
    if (numClusters < levelClusters || numClusters > kMaxClusters ||
        !in.Require(numClusters, NUM_ROW_KINDS * sizeof(int32_t)))
        return false;
    words[0] = numClusters;
    for (int i = 1; i <= numClusters * NUM_ROW_KINDS; i++) {
        words[i] = in.I32();
        if (!IsIndex(words[i], int(in.Size()))) return false;
    }
    return true;
}

const uint8_t* sClusterRow(CModelBsp& level, int cluster, ERowKind kind) {
    uint8_t* row = sRows[kind];
    const int32_t* header = sHeaderWords(level.mVisData);
    if (header && IsIndex(cluster, header[0]))
        level.mfDecompressVis(level.mVisData + header[1 + cluster * NUM_ROW_KINDS + kind], row);
    else
        std::memset(row, kAllVisible, sRowBytes(level.mNumClusters));
    return row;
}

}  // namespace

void CModelBsp::mfLoadVisibility(SLevelLoad& load) {
    TMemPtr<uint8_t> copy(load.mfCopyMember("SVisibility"));
    if (!copy) return;
    const CByteReader in = load.mfMember("SVisibility");
    if (!sConvertHeader(in, sHeaderWords(copy.get()), mNumClusters))
        return gLog->mfMessage(LOG_WARNING, "Bad visibility data in resource <%s> (skipping)\n", mName);
    mVisData = copy.release();
    mVisDataSize = int(in.Size());
}

void CModelBsp::mfDecompressVis(const uint8_t* packed, uint8_t* row) {
    uint8_t* const rowEnd = row + sRowBytes(mVisData ? sHeaderWords(mVisData)[0] : mNumClusters);
    // A row that the host holds elsewhere never meets this end.
    const uint8_t* const dataEnd = mVisData + mVisDataSize;

    while (row < rowEnd && packed != dataEnd) {
        const uint8_t bits = *packed++;
        if (bits != 0) {
            *row++ = bits;
        } else if (packed != dataEnd) {
            const int run = *packed++;
            if (run == 0) gLog->mfError("CModelBsp::mfDecompressVis: 0 repeat");
            row = std::fill_n(row, std::min<ptrdiff_t>(run, rowEnd - row), 0);
        }
    }
    // What a cut row does not tell is drawn rather than lost.
    std::fill(row, rowEnd, kAllVisible);
}

const uint8_t* CModelBsp::mfClusterPVS(int cluster) {
    return sClusterRow(*this, cluster, ROW_PVS);
}

const uint8_t* CModelBsp::mfClusterPHS(int cluster) {
    return sClusterRow(*this, cluster, ROW_PHS);
}
