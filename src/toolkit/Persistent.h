// An object whose state can be copied from another object of a kind it knows.
#pragma once

namespace toolkit {

class Persistent {
public:
    virtual ~Persistent() = default;
    // Copies source's state into this object. The base knows no kind at all:
    // it raises an Error naming both kinds.
    virtual void Assign(const Persistent& source);
    virtual const char* ClassName() const = 0;

protected:
    Persistent() = default;
    Persistent(const Persistent&) = default;
    Persistent& operator=(const Persistent&) = default;
};

}  // namespace toolkit
