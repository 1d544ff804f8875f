#pragma once

#include "resources/message.h"

namespace ndis {

// Why an edit is refused, in the one shape every rule answers with: the message and the field to
// correct, named in the rule's own terms. A window maps the field to its control; a script
// reports it by name.
template <typename Field> struct EntryProblem
{
    Message message;
    Field field;

    friend bool operator==(const EntryProblem&, const EntryProblem&) = default;
};

} // namespace ndis
