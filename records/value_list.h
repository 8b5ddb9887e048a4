#pragma once
// The list every record kind is held in: elements by value in list order,
// one cursor that GetFirst / GetNext / Find move, and positions that stay
// valid until their element is removed. Storage is a slot vector linked both
// ways; a keyed list adds a hash index (KeyedList below), so finding by key
// never walks the list while the walking semantics stay those of a list.
#include <atomic>
#include <cstdint>
#include <string>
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
    CValueList(CValueList&&) noexcept = default;
    CValueList& operator=(CValueList&&) noexcept = default;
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

    POSITION InsertBefore(POSITION pos, const T& value) { return InsertBefore(pos, T(value)); }
    POSITION InsertAfter(POSITION pos, const T& value) { return InsertAfter(pos, T(value)); }
    POSITION InsertBefore(POSITION pos, T&& value)
    {
        if (pos == kNoPosition) return InsertAfter(m_tail, std::move(value));
        return Link(m_nodes[pos].prev, pos, std::move(value));
    }
    POSITION InsertAfter(POSITION pos, T&& value)
    {
        if (pos == kNoPosition) return Link(kNoPosition, m_head, std::move(value));
        return Link(pos, m_nodes[pos].next, std::move(value));
    }

    void RemoveAt(POSITION pos)
    {
        Node& n = m_nodes[pos];
        Touch();
        OnErase(pos, n.value);
        if (m_cursor == pos) m_cursor = n.next;
        (n.prev == kNoPosition ? m_head : m_nodes[n.prev].next) = n.next;
        (n.next == kNoPosition ? m_tail : m_nodes[n.next].prev) = n.prev;
        n.value = T();
        n.live = false;
        n.next = m_free;
        m_free = pos;
        --m_count;
    }

    // Empties the list.
    void RemoveAll()
    {
        m_nodes.clear();
        m_head = m_tail = m_cursor = m_free = kNoPosition;
        m_count = 0;
        Touch();
        OnClear();
    }

    // Overwrites the element at pos in place (same position).
    void SetAt(POSITION pos, const T& value)
    {
        Touch();
        OnErase(pos, m_nodes[pos].value);
        m_nodes[pos].value = value;
        OnInsert(pos, m_nodes[pos].value);
    }

    const T& GetAt(POSITION pos) const { return m_nodes[pos].value; }
    T& GetAt(POSITION pos) { return m_nodes[pos].value; }
    POSITION GetHeadPosition() const { return m_head; }
    POSITION GetTailPosition() const { return m_tail; }
    POSITION NextOf(POSITION pos) const { return m_nodes[pos].next; }
    POSITION PrevOf(POSITION pos) const { return m_nodes[pos].prev; }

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
        out = m_nodes[m_cursor].value;
        m_cursor = m_nodes[m_cursor].next;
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
        T* p = &m_nodes[m_cursor].value;
        m_cursor = m_nodes[m_cursor].next;
        return p;
    }

    // Walks from the head with the cursor until pred holds; on a match the
    // element is copied out and the cursor rests behind it.
    template <class Pred>
    bool FindWalk(T& inout, Pred pred)
    {
        for (POSITION p = m_head; p != kNoPosition; p = m_nodes[p].next) {
            if (pred(m_nodes[p].value)) {
                inout = m_nodes[p].value;
                m_cursor = m_nodes[p].next;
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
        const T& operator*() const { return m_list->m_nodes[m_pos].value; }
        const T* operator->() const { return &m_list->m_nodes[m_pos].value; }
        const_iterator& operator++()
        {
            m_pos = m_list->m_nodes[m_pos].next;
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
    bool IsBefore(POSITION a, POSITION b) const { return m_nodes[a].label < m_nodes[b].label; }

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
        POSITION prev = kNoPosition;
        POSITION next = kNoPosition;
        std::int64_t label = 0;  // increases along the list
        bool live = false;
    };
    static constexpr std::int64_t kGap = std::int64_t(1) << 24;

    POSITION Link(POSITION prev, POSITION next, T&& value)
    {
        POSITION pos;
        if (m_free != kNoPosition) {
            pos = m_free;
            m_free = m_nodes[pos].next;
            m_nodes[pos].value = std::move(value);
        } else {
            pos = static_cast<POSITION>(m_nodes.size());
            m_nodes.push_back(Node{std::move(value)});
        }
        Node& n = m_nodes[pos];
        n.prev = prev;
        n.next = next;
        n.live = true;
        (prev == kNoPosition ? m_head : m_nodes[prev].next) = pos;
        (next == kNoPosition ? m_tail : m_nodes[next].prev) = pos;
        ++m_count;
        Touch();
        AssignLabel(pos);
        OnInsert(pos, n.value);
        return pos;
    }

    void Touch() { m_revision = g_listRevisions.fetch_add(1, std::memory_order_relaxed) + 1; }

    void AssignLabel(POSITION pos)
    {
        Node& n = m_nodes[pos];
        if (n.prev == kNoPosition && n.next == kNoPosition) { n.label = 0; return; }
        if (n.next == kNoPosition) { n.label = m_nodes[n.prev].label + kGap; return; }
        if (n.prev == kNoPosition) { n.label = m_nodes[n.next].label - kGap; return; }
        const std::int64_t lo = m_nodes[n.prev].label, hi = m_nodes[n.next].label;
        if (hi - lo >= 2) { n.label = lo + (hi - lo) / 2; return; }
        // No room between the neighbours: spread every label out again.
        std::int64_t l = 0;
        for (POSITION p = m_head; p != kNoPosition; p = m_nodes[p].next, l += kGap) m_nodes[p].label = l;
    }

    std::vector<Node> m_nodes;
    POSITION m_head = kNoPosition;
    POSITION m_tail = kNoPosition;
    POSITION m_cursor = kNoPosition;
    POSITION m_free = kNoPosition;
    size_t m_count = 0;
    std::uint64_t m_revision = 0;
};

// A list with a hash index on a key text that KeyOf derives from an element.
// FindByKey gives the first element in list order whose key matches and that
// also satisfies a finer test, without walking the list.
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

    // First position (list order) whose key text is key and which pred accepts.
    template <class Pred>
    POSITION FindByKey(const std::string& key, Pred pred) const
    {
        auto it = m_index.find(key);
        if (it == m_index.end()) return kNoPosition;
        for (POSITION p : it->second)
            if (pred(this->GetAt(p))) return p;
        return kNoPosition;
    }
    POSITION FindByKey(const std::string& key) const
    {
        return FindByKey(key, [](const T&) { return true; });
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
        auto& v = m_index[KeyOf()(value)];
        // Keep each key's positions in list order.
        auto at = v.end();
        while (at != v.begin() && this->IsBefore(pos, *(at - 1))) --at;
        v.insert(at, pos);
    }
    void OnErase(POSITION pos, const T& value) override
    {
        auto it = m_index.find(KeyOf()(value));
        if (it == m_index.end()) return;
        auto& v = it->second;
        for (auto i = v.begin(); i != v.end(); ++i)
            if (*i == pos) { v.erase(i); break; }
        if (v.empty()) m_index.erase(it);
    }
    void OnClear() override { m_index.clear(); }

private:
    std::unordered_map<std::string, std::vector<POSITION>> m_index;
};
