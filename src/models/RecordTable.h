#pragma once

#include "foundation/ByteReader.h"
#include "models/IndexChecks.h"

/// Consecutive records of a table, as a file names them.
struct SSlice {
    int mFirst = 0;
    int mCount = 0;
};

/// A container member that is an array of records of one size. It does not own the bytes.
class CRecordTable {
public:
    CRecordTable() = default;
    CRecordTable(ByteSpan bytes, int recordSize) : mBytes(bytes), mRecordSize(recordSize) {}

    /// Whole records only.
    int Num() const { return int(mBytes.size() / mRecordSize); }
    bool HasRemainder() const { return mBytes.size() % mRecordSize != 0; }
    /// An empty slice may start anywhere.
    bool Holds(const SSlice& slice) const {
        return slice.mCount == 0 || IsRange(slice.mFirst, slice.mCount, Num());
    }

    /// Readers of one record and of several; they have failed already for what lies outside the table.
    CByteReader operator[](int index) const { return (*this)[SSlice{index, 1}]; }
    CByteReader operator[](const SSlice& slice) const {
        return CByteReader(mBytes).Section(int64_t(slice.mFirst) * mRecordSize,
                                           int64_t(slice.mCount) * mRecordSize);
    }

private:
    ByteSpan mBytes;
    int mRecordSize = 1;
};
