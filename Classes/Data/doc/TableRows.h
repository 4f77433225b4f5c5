#pragma once
// Row storage shared by the table classes: the rows in file order and, where a table is keyed,
// an ordered map from the key to the first row that carried it (later duplicates keep their
// place in the array but are not indexed).
#include <cstddef>
#include <map>
#include <vector>

namespace Dunmarrow {

// Award entry of three ints: kind, id, count.
struct SAwardTriple {
    int iKind = 0;
    int iId = 0;
    int iCount = 0;
};

// Award entry with a text: kind (0 = empty), text, id, count.
struct SAwardTextEntry {
    int iKind = 0;
    const char* szText = nullptr;
    int iId = 0;
    int iCount = 0;
};

template <typename Row>
class CRowArray {
public:
    void clear() { m_rows.clear(); }
    void reserveFor(int declaredRows) {
        // The declared count comes from the file: bound it so a bad header cannot ask for gigabytes.
        if (declaredRows > 0) m_rows.reserve(static_cast<size_t>(declaredRows < 4096 ? declaredRows : 4096));
    }
    Row& push(const Row& row) {
        m_rows.push_back(row);
        return m_rows.back();
    }
    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    // Row i for 0 <= i < size(), else null.
    Row* at(int i) { return i >= 0 && i < size() ? &m_rows[static_cast<size_t>(i)] : nullptr; }
    const Row* at(int i) const { return i >= 0 && i < size() ? &m_rows[static_cast<size_t>(i)] : nullptr; }
    // Row n - 1 for a 1-based number n.
    Row* byNumber(int n) { return at(n - 1); }
    const Row* byNumber(int n) const { return at(n - 1); }
    typename std::vector<Row>::iterator begin() { return m_rows.begin(); }
    typename std::vector<Row>::iterator end() { return m_rows.end(); }
    typename std::vector<Row>::const_iterator begin() const { return m_rows.begin(); }
    typename std::vector<Row>::const_iterator end() const { return m_rows.end(); }

private:
    std::vector<Row> m_rows;
};

template <typename Row, typename Key = int>
class CKeyedRows : public CRowArray<Row> {
public:
    void clear() {
        CRowArray<Row>::clear();
        m_index.clear();
    }
    // Appends the row and indexes it unless the key is already taken.
    Row& add(const Row& row, Key key) {
        const int position = this->size();
        Row& stored = this->push(row);
        m_index.emplace(key, position);
        return stored;
    }
    Row* find(Key key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : this->at(it->second);
    }
    const Row* find(Key key) const {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : this->at(it->second);
    }

private:
    std::map<Key, int> m_index;
};

}  // namespace Dunmarrow
