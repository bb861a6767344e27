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

private:
    T* m_object = nullptr;
};
