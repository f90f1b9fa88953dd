// SPDX-License-Identifier: MIT

#pragma once

#include "Expression.h"
#include "Value.h"

#include <string>
#include <vector>

// Writes a tree as notation, with the brackets its operators need; each kind of leaf is a hook,
// so that a roll's record is written through the same rules.
class NotationWriter
{
public:
    virtual ~NotationWriter();

    std::string write(const Node& node);

protected:
    virtual std::string number(const Value& value);
    virtual std::string dice(const DiceTerm& term);
    // Before a group's members are written.
    virtual void beginGroup();
    // members: each written already
    virtual std::string group(const Node& node, const std::vector<std::string>& members);
    virtual const char* argumentSeparator() const;

private:
    std::string operand(const Node& node, bool bracketed);
};
