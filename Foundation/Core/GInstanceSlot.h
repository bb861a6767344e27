#pragma once

// The slot of a process-wide object that is installed by replacing its predecessor: installing
// deletes the object already there; null empties the slot.
template <class T>
class GInstanceSlot
{
public:
    void install(T* object)
    {
        if (m_object == object)
            return;
        delete m_object;
        m_object = object;
    }
    T* get() const { return m_object; }

    // Called by an object that is being destroyed: when it is the installed one the slot becomes
    // empty without deleting it again, so the slot never points at freed memory.
    void release(const T* object)
    {
        if (m_object == object)
            m_object = nullptr;
    }

private:
    T* m_object = nullptr;
};
