#!/usr/bin/env python3
"""Fails when the engine or the game holds mutable static state outside
engine::Context (engine/core/Context.h says why and lists the exemptions).

    scripts/check_statics.py [SOURCE_DIR]

Looks at every .h and .cpp outside tests/, bench/, tools/ and server/ for
function-local and class statics, thread_local variables and namespace-scope
variables that are not constexpr or const. A line-based check: it reads
declarations one line at a time, as the code base writes them.
"""
import pathlib
import re
import sys

SKIPPED = {"tests", "bench", "tools", "server", "build", "resources", "scripts", "cmake", "docs"}

# Only synchronise threads, hold no game state (see engine/core/Context.h).
EXEMPT = {
    ("engine/core/Context.cpp", "static Context context;"),
    ("engine/io/Threads.cpp", "static auto* count = new WorkerCount;"),
    ("engine/io/Http.cpp", "static std::once_flag once;"),
    ("engine/io/Http.cpp", "static auto* flights = new InFlight;"),
    ("puzzle/LevelText.cpp", "thread_local simdjson::ondemand::parser parser;"),
}

# `static` or `inline static` that declares an object, not a function.
STATIC = re.compile(r"^\s*(inline\s+)?static\s+(?!_assert)(?!.*\()")
STATIC_WITH_PARENS = re.compile(r"^\s*(inline\s+)?static\s+[^(]*\s[*&]?\w+\s*(=|\{)")
# An object at namespace scope: a type, a name, maybe an initialiser.
NAMESPACE_OBJECT = re.compile(
    r"^(inline\s+)?(?!(const|constexpr|static_assert|using|namespace|template|class|struct|"
    r"enum|union|typedef|return|extern|friend|public|private|protected)\b)"
    r"[A-Za-z_][\w:<>,\s*&]*[\s*&]\w+\s*(=[^=].*|\{.*\})?;\s*$")
DECLARATOR = re.compile(r"^(?P<type>.*?[\s*&])(?P<name>\w+)\s*(\[[^\]]*\]\s*)?(=|\{|;)")


def without_template_arguments(text: str) -> str:
    out, depth = [], 0
    for c in text:
        depth += c == "<"
        if depth == 0:
            out.append(c)
        depth -= c == ">" and depth > 0
    return "".join(out)


def is_mutable(line: str) -> bool:
    """False for constexpr objects and const objects (a pointer to const is not one)."""
    if re.search(r"\bconstexpr\b", line):
        return False
    match = DECLARATOR.search(line.strip())
    if not match:
        return True
    kind = without_template_arguments(match["type"]).rstrip()
    if kind.endswith(("*", "&")):
        return True
    return re.search(r"\bconst\b", kind) is None


def findings(root: pathlib.Path):
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.relative_to(root).parts[0] in SKIPPED:
            continue
        relative = path.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            code = line.split("//", 1)[0].rstrip()
            stripped = code.strip()
            if not stripped or stripped.startswith(("*", "/*", "#")):
                continue
            if (relative, stripped) in EXEMPT:
                continue
            declared = (
                STATIC.search(code) or STATIC_WITH_PARENS.search(code)
                or "thread_local" in code
                or (not line[:1].isspace() and NAMESPACE_OBJECT.search(code)))
            if declared and is_mutable(code):
                yield f"{relative}:{number}: {stripped}"


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = list(findings(root))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} mutable static(s) outside engine::Context: keep them in the "
              "Context (engine/core/Context.h)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
