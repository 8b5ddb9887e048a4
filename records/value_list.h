#pragma once
// The list every record kind is held in: elements by value in list order,
// one cursor that GetFirst / GetNext / Find move, and positions that stay
// valid until their element is removed. Storage is blocks of slots linked
// both ways, so growing never moves the records already held (a load of
// thousands of wide rows would otherwise copy them over and over);
// a keyed list adds a hash index (KeyedList below), so finding by key
// never walks the list while the walking semantics stay those of a list.
#include "records/convert.h"
#include "records/huge_pages.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

using POSITION = std::int32_t;
inline constexpr POSITION kNoPosition = -1;

// Every change of any list takes the next number, so a revision names one
// state of one list and a helper index can tell that its list has changed.
inline std::atomic<std::uint64_t> g_listRevisions{0};

template <class T>
class CValueList {
public:
    CValueList() = default;
    CValueList(const CValueList& other) { CopyFrom(other); }
    CValueList& operator=(const CValueList& other)
    {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    // A moved-from list is empty and usable.
    CValueList(CValueList&& other) noexcept { TakeFrom(other); }
    CValueList& operator=(CValueList&& other) noexcept
    {
        if (this != &other) TakeFrom(other);
        return *this;
    }
    virtual ~CValueList() = default;

    size_t GetCount() const { return m_count; }
    // Changes with every insert, removal, SetAt and RemoveAll (not with
    // writes through GetAt or the pointer forms).
    std::uint64_t Revision() const { return m_revision; }
    bool IsEmpty() const { return m_count == 0; }

    // Appends a copy at the tail; the cursor is not touched.
    POSITION Add(const T& value) { return InsertAfter(m_tail, value); }
    POSITION AddTail(const T& value) { return InsertAfter(m_tail, value); }
    POSITION AddHead(const T& value) { return InsertBefore(m_head, value); }
    // The same, taking over a record the caller no longer needs: a load
    // hands thousands of rows over without copying each one again.
    POSITION Add(T&& value) { return InsertAfter(m_tail, std::move(value)); }
    POSITION AddTail(T&& value) { return InsertAfter(m_tail, std::move(value)); }

    // A copy is made in its slot: a board list takes hundreds of thousands
    // of records of two kilobytes, and a copy made first and then moved in
    // went through the memory of each twice more.
    POSITION InsertBefore(POSITION pos, const T& value) { return Before(pos, value); }
    POSITION InsertAfter(POSITION pos, const T& value) { return After(pos, value); }
    POSITION InsertBefore(POSITION pos, T&& value) { return Before(pos, std::move(value)); }
    POSITION InsertAfter(POSITION pos, T&& value) { return After(pos, std::move(value)); }

    void RemoveAt(POSITION pos)
    {
        Node& n = N(pos);
        SLinks& l = L(pos);
        Touch();
        OnErase(pos, n.value);
        if (m_cursor == pos) m_cursor = l.next;
        if (m_lastLinked == pos) m_lastLinked = kNoPosition;
        (l.prev == kNoPosition ? m_head : L(l.prev).next) = l.next;
        (l.next == kNoPosition ? m_tail : L(l.next).prev) = l.prev;
        n.value = T();
        l.next = m_free;
        m_free = pos;
        --m_count;
    }

    // Empties the list.
    void RemoveAll()
    {
        m_blocks.clear();
        m_links.clear();
        m_used = 0;
        m_head = m_tail = m_cursor = m_free = m_lastLinked = kNoPosition;
        m_count = 0;
        Touch();
        OnClear();
    }

    // Overwrites the element at pos in place (same position).
    void SetAt(POSITION pos, const T& value)
    {
        Touch();
        OnErase(pos, N(pos).value);
        N(pos).value = value;
        OnInsert(pos, N(pos).value);
    }

    const T& GetAt(POSITION pos) const { return N(pos).value; }
    T& GetAt(POSITION pos) { return N(pos).value; }
    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    POSITION NextOf(POSITION pos) const { return L(pos).next; }
    POSITION PrevOf(POSITION pos) const { return L(pos).prev; }

    // The cursor: the element GetNext hands out next.
    POSITION GetCursor() const { return m_cursor; }
    void SetCursor(POSITION pos) { m_cursor = pos; }

    bool GetFirst(T& out)
    {
        m_cursor = m_head;
        if (m_cursor == kNoPosition) return false;
        return GetNext(out);
    }
    bool GetNext(T& out)
    {
        if (m_cursor == kNoPosition) return false;
        out = N(m_cursor).value;
        m_cursor = L(m_cursor).next;
        return true;
    }
    // Pointer forms: valid until that element is removed.
    T* GetFirstPtr()
    {
        m_cursor = m_head;
        return GetNextPtr();
    }
    T* GetNextPtr()
    {
        if (m_cursor == kNoPosition) return nullptr;
        T* p = &N(m_cursor).value;
        m_cursor = L(m_cursor).next;
        return p;
    }

    // Walks from the head with the cursor until pred holds; on a match the
    // element is copied out and the cursor rests behind it.
    template <class Pred>
    bool FindWalk(T& inout, Pred pred)
    {
        for (POSITION p = m_head; p != kNoPosition; p = L(p).next) {
            if (pred(N(p).value)) {
                inout = N(p).value;
                m_cursor = L(p).next;
                return true;
            }
        }
        m_cursor = kNoPosition;
        return false;
    }

    // Plain C++ iteration in list order (does not touch the cursor).
    class const_iterator {
    public:
        const_iterator(const CValueList* l, POSITION p) : m_list(l), m_pos(p) {}
        const T& operator*() const { return m_list->N(m_pos).value; }
        const T* operator->() const { return &m_list->N(m_pos).value; }
        const_iterator& operator++()
        {
            m_pos = m_list->L(m_pos).next;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return m_pos != o.m_pos; }
        bool operator==(const const_iterator& o) const { return m_pos == o.m_pos; }
        POSITION Position() const { return m_pos; }

    private:
        const CValueList* m_list;
        POSITION m_pos;
    };
    const_iterator begin() const { return {this, m_head}; }
    const_iterator end() const { return {this, kNoPosition}; }

    // Relative order of two live positions: true when a stands before b.
    bool IsBefore(POSITION a, POSITION b) const { return L(a).label < L(b).label; }

protected:
    virtual void OnInsert(POSITION, const T&) {}
    virtual void OnErase(POSITION, const T&) {}
    virtual void OnClear() {}

    void CopyFrom(const CValueList& other)
    {
        RemoveAll();
        for (const T& v : other) Add(v);
    }

private:
    struct Node {
        T value;
    };
    // A slot's place in the list, kept apart from the values: a relabelling
    // walks many neighbours, and with the links beside records of two
    // kilobytes each step of the walk was a miss of the cache.
    struct SLinks {
        POSITION prev = kNoPosition;
        POSITION next = kNoPosition;
        std::int64_t label = 0;  // increases along the list
    };
    static constexpr std::int64_t kGap = std::int64_t(1) << 24;
    // The share of the gap between two elements a new one steps into it.
    static constexpr std::int64_t kRunShare = 16;
    // Block k holds kFirstBlock << k slots, so a list of n elements has
    // about log2(n) blocks and at most half of its room unused, as a vector
    // would, but a block never moves. Slots are built as they are handed out.
    static constexpr size_t kFirstBlock = 8;
    class Block {
    public:
        explicit Block(size_t capacity) : m_slots(std::allocator<Node>().allocate(capacity)), m_capacity(capacity)
        {
            memory::PreferHugePages(m_slots, capacity * sizeof(Node));
        }
        Block(Block&& other) noexcept
            : m_slots(std::exchange(other.m_slots, nullptr)), m_built(std::exchange(other.m_built, 0)),
              m_capacity(std::exchange(other.m_capacity, 0))
        {
        }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        Block& operator=(Block&&) = delete;
        ~Block()
        {
            if (!m_slots) return;
            std::destroy_n(m_slots, m_built);
            std::allocator<Node>().deallocate(m_slots, m_capacity);
        }
        Node& operator[](size_t i) const { return m_slots[i]; }
        // Slots are built in order: the next one is at m_built. The record
        // is copied or moved straight into its slot.
        template <class U>
        void Build(U&& value)
        {
            ::new (static_cast<void*>(m_slots + m_built)) Node{std::forward<U>(value)};
            ++m_built;
        }

    private:
        Node* m_slots;
        size_t m_built = 0;
        size_t m_capacity;
    };
    static size_t BlockOf(size_t pos) { return size_t(std::bit_width(pos / kFirstBlock + 1)) - 1; }
    static size_t BlockStart(size_t block) { return kFirstBlock * ((size_t(1) << block) - 1); }

    Node& N(POSITION pos)
    {
        const size_t b = BlockOf(size_t(pos));
        return m_blocks[b][size_t(pos) - BlockStart(b)];
    }
    const Node& N(POSITION pos) const
    {
        const size_t b = BlockOf(size_t(pos));
        return m_blocks[b][size_t(pos) - BlockStart(b)];
    }
    SLinks& L(POSITION pos) { return m_links[size_t(pos)]; }
    const SLinks& L(POSITION pos) const { return m_links[size_t(pos)]; }

    template <class U>
    POSITION Before(POSITION pos, U&& value)
    {
        if (pos == kNoPosition) return After(m_tail, std::forward<U>(value));
        return Link(L(pos).prev, pos, std::forward<U>(value));
    }
    template <class U>
    POSITION After(POSITION pos, U&& value)
    {
        if (pos == kNoPosition) return Link(kNoPosition, m_head, std::forward<U>(value));
        return Link(pos, L(pos).next, std::forward<U>(value));
    }

    template <class U>
    POSITION Link(POSITION prev, POSITION next, U&& value)
    {
        POSITION pos;
        if (m_free != kNoPosition) {
            pos = m_free;
            m_free = L(pos).next;
            N(pos).value = std::forward<U>(value);
        } else {
            const size_t b = BlockOf(m_used);
            if (b == m_blocks.size()) m_blocks.emplace_back(kFirstBlock << b);
            m_blocks[b].Build(std::forward<U>(value));
            m_links.emplace_back();
            pos = static_cast<POSITION>(m_used++);
        }
        SLinks& l = L(pos);
        l.prev = prev;
        l.next = next;
        (prev == kNoPosition ? m_head : L(prev).next) = pos;
        (next == kNoPosition ? m_tail : L(next).prev) = pos;
        ++m_count;
        Touch();
        AssignLabel(pos);
        m_lastLinked = pos;
        OnInsert(pos, N(pos).value);
        return pos;
    }

    void TakeFrom(CValueList& other) noexcept
    {
        m_blocks = std::move(other.m_blocks);
        m_links = std::move(other.m_links);
        m_used = std::exchange(other.m_used, 0);
        m_head = std::exchange(other.m_head, kNoPosition);
        m_tail = std::exchange(other.m_tail, kNoPosition);
        m_cursor = std::exchange(other.m_cursor, kNoPosition);
        m_free = std::exchange(other.m_free, kNoPosition);
        m_lastLinked = std::exchange(other.m_lastLinked, kNoPosition);
        m_count = std::exchange(other.m_count, 0);
        other.m_blocks.clear();
        other.m_links.clear();
        Touch();
        other.Touch();
    }

    void Touch() { m_revision = g_listRevisions.fetch_add(1, std::memory_order_relaxed) + 1; }

    void AssignLabel(POSITION pos)
    {
        SLinks& n = L(pos);
        if (n.prev == kNoPosition && n.next == kNoPosition) { n.label = 0; return; }
        if (n.next == kNoPosition) {
            n.label = L(n.prev).label + kGap;
            return;
        }
        if (n.prev == kNoPosition) {
            n.label = L(n.next).label - kGap;
            return;
        }
        // An element put between two others mostly starts or lengthens a
        // run that grows at its far end: a sorted insert puts an equal key
        // behind the ones already there, and a board list merged engineer by
        // engineer puts each engineer's work of one start behind the other
        // engineers' work of that start. So the label steps a little from
        // the element before and leaves most of the gap to the run to come.
        // The midpoint halved the gap at each insert: every 24 inserts at
        // one place spread the labels around it again, and a list of
        // hundreds of thousands of lines merged at a few thousand places
        // spent more on that the longer it grew. A run that grows at its
        // near end (each element put straight before the one put last)
        // steps from the element after instead.
        const std::int64_t lo = L(n.prev).label, hi = L(n.next).label;
        if (hi - lo >= 2) {
            const std::int64_t step = std::max<std::int64_t>(1, (hi - lo) / kRunShare);
            n.label = n.next == m_lastLinked ? hi - step : lo + step;
            return;
        }
        RelabelAround(pos);
    }

    // No room between pos's neighbours: the nodes whose labels share a
    // range of 2^i labels with pos's predecessor are spread evenly over that
    // range, for the smallest i whose range holds fewer than 1.4^i nodes
    // (the order-maintenance labelling: a larger range may be denser, so a
    // range spread out has room for many inserts before it fills again).
    // Spreading the whole list instead made a fill that inserts many records
    // at one place (a board list merged engineer by engineer) walk the whole
    // list every few dozen inserts.
    void RelabelAround(POSITION pos)
    {
        const std::int64_t x = L(L(pos).prev).label;
        double limit = 1.0;
        // The run from the first to the last node in the range, pos (whose
        // label is not set yet) with them; each range holds the one before,
        // so the run only grows.
        POSITION first = L(pos).prev, last = pos;
        std::int64_t nodes = 2;
        for (int i = 1; i < 61; ++i) {
            limit *= 1.4;
            const std::int64_t size = std::int64_t(1) << i;
            const std::int64_t lo = x & ~(size - 1), hi = lo + size;
            while (L(first).prev != kNoPosition && L(L(first).prev).label >= lo) first = L(first).prev, ++nodes;
            while (L(last).next != kNoPosition && L(L(last).next).label < hi) last = L(last).next, ++nodes;
            if (static_cast<double>(nodes) >= limit) continue;
            const std::int64_t step = size / nodes;
            std::int64_t label = lo;
            for (POSITION p = first;; p = L(p).next) {
                L(p).label = label;
                label += step;
                if (p == last) return;
            }
        }
        std::int64_t label = 0;
        for (POSITION p = m_head; p != kNoPosition; p = L(p).next, label += kGap) L(p).label = label;
    }

    std::vector<Block> m_blocks;
    std::vector<SLinks> m_links;  // one per slot handed out
    size_t m_used = 0;  // slots handed out so far, live or free
    POSITION m_head = kNoPosition;
    POSITION m_tail = kNoPosition;
    POSITION m_cursor = kNoPosition;
    POSITION m_free = kNoPosition;
    POSITION m_lastLinked = kNoPosition;  // the element linked in last
    size_t m_count = 0;
    std::uint64_t m_revision = 0;
};

// A list with a hash index on a key text that KeyOf derives from an element.
// FindByKey gives the first element in list order whose key matches and that
// also satisfies a finer test, without walking the list.
//
// The index is one flat table of the distinct keys (open addressing), each
// holding the first and last position of its key; the positions of one key
// are chained through a link per slot, in list order. A board list of
// hundreds of thousands of lines had a map node, a key and a vector of
// positions allocated for each order, scattered over the heap: filling it
// missed the cache at every step, and the more so the longer the list grew.
template <class T, class KeyOf>
class CKeyedList : public CValueList<T> {
public:
    using Base = CValueList<T>;
    CKeyedList() = default;
    CKeyedList(const CKeyedList& other) : Base() { this->CopyFrom(other); }
    CKeyedList& operator=(const CKeyedList& other)
    {
        if (this != &other) this->CopyFrom(other);
        return *this;
    }
    CKeyedList(CKeyedList&& other) noexcept : Base(std::move(other)) { TakeIndex(other); }
    CKeyedList& operator=(CKeyedList&& other) noexcept
    {
        if (this != &other) {
            Base::operator=(std::move(other));
            TakeIndex(other);
        }
        return *this;
    }

    // First position (list order) whose key text is key and which pred accepts.
    template <class Pred>
    POSITION FindByKey(const std::string& key, Pred pred) const
    {
        const SBucket* bucket = Lookup(key, Hash(key));
        if (!bucket) return kNoPosition;
        for (POSITION p = bucket->first; p != kNoPosition; p = m_nextSame[size_t(p)])
            if (pred(this->GetAt(p))) return p;
        return kNoPosition;
    }
    POSITION FindByKey(const std::string& key) const
    {
        return FindByKey(key, [](const T&) { return true; });
    }

    // Every position, in list order, whose key text equals key once blanks
    // are cut from the ends of both: a refresh looks its few keys up
    // among thousands of wide records, which a walk over the list would
    // touch one by one. Only when some key of the list is padded are the
    // index's keys walked (not the records), as the padding is not known.
    std::vector<POSITION> PositionsOfTrimmedKey(std::string_view key) const
    {
        key = TrimmedView(key);
        std::vector<POSITION> out;
        const auto take = [&out, this](const SBucket& bucket) {
            for (POSITION p = bucket.first; p != kNoPosition; p = m_nextSame[size_t(p)]) out.push_back(p);
        };
        if (m_paddedKeys == 0) {
            const std::string whole(key);
            if (const SBucket* bucket = Lookup(whole, Hash(whole))) take(*bucket);
            return out;
        }
        for (const SBucket& bucket : m_buckets)
            if (bucket.first != kNoPosition && TrimmedView(bucket.key) == key) take(bucket);
        std::sort(out.begin(), out.end(), [this](POSITION a, POSITION b) { return this->IsBefore(a, b); });
        return out;
    }

    // The list's Find semantics over the index: on a match the element is
    // copied out and the cursor rests behind it; otherwise the walk has ended.
    template <class Pred>
    bool FindIndexed(const std::string& key, T& inout, Pred pred)
    {
        POSITION p = FindByKey(key, pred);
        if (p == kNoPosition) {
            this->SetCursor(kNoPosition);
            return false;
        }
        inout = this->GetAt(p);
        this->SetCursor(this->NextOf(p));
        return true;
    }

protected:
    void OnInsert(POSITION pos, const T& value) override
    {
        const auto& key = KeyOf()(value);
        if (TrimmedView(key).size() != key.size()) ++m_paddedKeys;
        if (size_t(pos) >= m_nextSame.size()) m_nextSame.resize(size_t(pos) + 1, kNoPosition);
        m_nextSame[size_t(pos)] = kNoPosition;
        const size_t hash = Hash(key);
        SBucket* bucket = Lookup(key, hash);
        if (!bucket) {
            if (2 * (m_keys + 1) > m_buckets.size()) Grow();
            bucket = &m_buckets[FreeSlot(hash)];
            bucket->key = key;
            bucket->hash = hash;
            bucket->first = bucket->last = pos;
            ++m_keys;
            return;
        }
        // Keep each key's positions in list order; most go in at the end.
        if (this->IsBefore(bucket->last, pos)) {
            m_nextSame[size_t(bucket->last)] = pos;
            bucket->last = pos;
            return;
        }
        if (this->IsBefore(pos, bucket->first)) {
            m_nextSame[size_t(pos)] = bucket->first;
            bucket->first = pos;
            return;
        }
        POSITION p = bucket->first;
        while (this->IsBefore(m_nextSame[size_t(p)], pos)) p = m_nextSame[size_t(p)];
        m_nextSame[size_t(pos)] = m_nextSame[size_t(p)];
        m_nextSame[size_t(p)] = pos;
    }
    void OnErase(POSITION pos, const T& value) override
    {
        const auto& key = KeyOf()(value);
        SBucket* bucket = Lookup(key, Hash(key));
        if (!bucket) return;
        if (TrimmedView(key).size() != key.size()) --m_paddedKeys;
        POSITION before = kNoPosition, p = bucket->first;
        for (; p != kNoPosition && p != pos; p = m_nextSame[size_t(p)]) before = p;
        if (p == kNoPosition) return;
        const POSITION after = m_nextSame[size_t(pos)];
        (before == kNoPosition ? bucket->first : m_nextSame[size_t(before)]) = after;
        if (bucket->last == pos) bucket->last = before;
        m_nextSame[size_t(pos)] = kNoPosition;
        if (bucket->first == kNoPosition) Vacate(size_t(bucket - m_buckets.data()));
    }
    void OnClear() override
    {
        // The table keeps its size: the next load of the list is mostly as
        // long as the last, and need not grow it again.
        for (SBucket& bucket : m_buckets) bucket = SBucket();
        m_nextSame.clear();
        m_keys = 0;
        m_paddedKeys = 0;
    }

private:
    struct SBucket {
        std::string key;
        size_t hash = 0;
        POSITION first = kNoPosition;  // kNoPosition: the bucket is free
        POSITION last = kNoPosition;
    };
    static constexpr size_t kFirstBuckets = 16;

    template <class K>
    static size_t Hash(const K& key)
    {
        return std::hash<std::string_view>()(std::string_view(key));
    }
    size_t Mask() const { return m_buckets.size() - 1; }

    template <class K>
    const SBucket* Lookup(const K& key, size_t hash) const
    {
        if (m_keys == 0) return nullptr;
        for (size_t i = hash & Mask();; i = (i + 1) & Mask()) {
            const SBucket& b = m_buckets[i];
            if (b.first == kNoPosition) return nullptr;
            if (b.hash == hash && std::string_view(b.key) == std::string_view(key)) return &b;
        }
    }
    template <class K>
    SBucket* Lookup(const K& key, size_t hash)
    {
        return const_cast<SBucket*>(std::as_const(*this).Lookup(key, hash));
    }
    size_t FreeSlot(size_t hash) const
    {
        size_t i = hash & Mask();
        while (m_buckets[i].first != kNoPosition) i = (i + 1) & Mask();
        return i;
    }
    void Grow()
    {
        std::vector<SBucket> old(std::max(kFirstBuckets, 2 * m_buckets.size()));
        old.swap(m_buckets);
        for (SBucket& b : old)
            if (b.first != kNoPosition) m_buckets[FreeSlot(b.hash)] = std::move(b);
    }
    // Frees bucket i, moving back the buckets of the run behind it that
    // would otherwise no longer be reached from their home slot.
    void Vacate(size_t i)
    {
        for (size_t j = (i + 1) & Mask(); m_buckets[j].first != kNoPosition; j = (j + 1) & Mask()) {
            const size_t home = m_buckets[j].hash & Mask();
            // j's bucket may move to i when its home is not within (i, j].
            const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (between) continue;
            m_buckets[i] = std::move(m_buckets[j]);
            i = j;
        }
        m_buckets[i] = SBucket();
        --m_keys;
    }
    void TakeIndex(CKeyedList& other)
    {
        m_buckets = std::move(other.m_buckets);
        m_nextSame = std::move(other.m_nextSame);
        m_keys = std::exchange(other.m_keys, 0);
        m_paddedKeys = std::exchange(other.m_paddedKeys, 0);
        other.m_buckets.clear();
        other.m_nextSame.clear();
    }

    std::vector<SBucket> m_buckets;    // a power of two of them, at most half taken
    std::vector<POSITION> m_nextSame;  // per slot: the next position of its key
    size_t m_keys = 0;
    // Elements whose key begins or ends with a blank.
    std::size_t m_paddedKeys = 0;
};
