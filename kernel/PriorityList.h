// The list behind the task list and the canvas: entries kept sorted by
// priority (equal priorities in the order added), looked up by name, and a
// pass that survives removals of the running entry or of any other.
#pragma once

#include <cstdint>
#include <list>
#include <string>

template <class T>
class PriorityList {
public:
    PriorityList() : current(entries.end()) {}
    ~PriorityList() {
        // Entries are freed without Finalize; owned objects are deleted.
        for (Entry& e : entries)
            if (e.owned) delete e.object;
    }
    PriorityList(const PriorityList&) = delete;
    PriorityList& operator=(const PriorityList&) = delete;

    // Init runs first; the entry goes after every entry of equal priority.
    void Add(T* object, int32_t priority, const std::string& name, bool owned) {
        if (!object) return;
        object->Init();
        auto it = entries.begin();
        while (it != entries.end() && it->priority <= priority) ++it;
        entries.insert(it, Entry{priority, name, object, owned});
    }

    // Finalize, then delete when owned. Null and absent objects are ignored.
    void Remove(T* object) {
        if (!object) return;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->object != object) continue;
            if (it == current) {
                ++current;
                removedCurrent = true;
            }
            Entry e = *it;
            entries.erase(it);
            e.object->Finalize();
            if (e.owned) delete e.object;
            return;
        }
    }

    // Removes (as Remove does) every object the predicate picks.
    template <class Pred>
    void RemoveWhere(Pred pred) {
        std::list<T*> picked;
        for (Entry& e : entries)
            if (pred(*e.object)) picked.push_back(e.object);
        for (T* object : picked) Remove(object);
    }

    T* Find(const std::string& name) const {
        for (const Entry& e : entries)
            if (e.name == name) return e.object;
        return nullptr;
    }

    // Calls step on every entry in order; stops early once stop() holds
    // after an entry. Entries added behind the running one take part.
    template <class Step, class Stop>
    void Pass(Step step, Stop stop) {
        current = entries.begin();
        while (current != entries.end()) {
            step(*current->object);
            if (removedCurrent)
                removedCurrent = false;
            else
                ++current;
            if (stop()) break;
        }
        current = entries.end();
    }

    // Finalizes every entry in order (owned ones are deleted) and empties the list.
    void Clear() {
        while (!entries.empty()) {
            Entry e = entries.front();
            entries.pop_front();
            e.object->Finalize();
            if (e.owned) delete e.object;
        }
        current = entries.end();
        removedCurrent = false;
    }

    size_t Count() const { return entries.size(); }
    std::list<std::string> Names() const {
        std::list<std::string> names;
        for (const Entry& e : entries) names.push_back(e.name);
        return names;
    }

private:
    struct Entry {
        int32_t priority;
        std::string name;
        T* object;
        bool owned;
    };
    std::list<Entry> entries;
    typename std::list<Entry>::iterator current;
    bool removedCurrent = false;
};
