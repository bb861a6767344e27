#pragma once

#include "Client/FiltersPane/RuleComparisons.h"

#include <QDomElement>

#include <memory>

class JobInfo09;

namespace Client09 {

// A custom filter compiled once per reading of its file: every rule value that is fixed in the
// file is parsed here, and each job attribute is read straight from the record, so a job is judged
// without building or reading any XML. The results are those of the text comparisons of
// RuleComparisons.h on the job's attribute texts (JobAttributes.h).

// A rule, or a group of rules and groups.
class RuleNode
{
public:
    virtual ~RuleNode() = default;
    virtual bool accepts(const JobInfo09& job, const RuleClock& clock) const = 0;
};

struct CompiledFilter
{
    // Null when no job passes: no document, or groups nested too deep.
    std::unique_ptr<RuleNode> top;
    // Some rule counts back from now.
    bool usesClock = false;
};

// Compiles the document element of a filter file. Its first child element is the top group
// (whatever its name); below it an element with child nodes is a group ("op" "and": every child
// holds, anything else: one does, judged in order until the answer is known; an empty group is
// false) and an element without is a rule (attributes "attr", "op", "val", "vtype"; a rule value
// that names a job attribute stands for that attribute of the same job). Groups nested deeper than
// kMaxFilterGroupDepth, top group included, leave the filter without a top.
CompiledFilter compileCustomFilter(const QDomElement& root);

} // namespace Client09
