#pragma once

namespace ndis {

// The program's help: topics 100 to 108 and the contents page of the help file.
class Help
{
public:
    virtual ~Help();
    virtual void ShowTopic(int context) = 0;
    virtual void ShowIndex() = 0;
    // The program no longer needs its help: the viewer closes.
    virtual void Close() = 0;
};

} // namespace ndis
