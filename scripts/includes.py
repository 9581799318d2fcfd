"""The includes of the project's sources as the compiler reads them, for the checks
(scripts/check-layers, scripts/abi-check).

A directive is read after comments are taken out and continued lines joined, so neither
hides an include. An include through a macro names no file the checks can read: it is
returned as such, for the checks to refuse. A name is looked up as the build does: a
quoted one in the including file's folder first, then along the include path of that
file's target; what the repository does not hold must be a header of the compilers or of
a library the build uses, and anything else is a file the checks cannot read.
"""
import functools
import os
import re
import subprocess

# The include path of every product target, in the build's order.
SEARCH = ["", "common", "platform", "include"]
# Folders that some targets below a folder add to their include path (suite/CMakeLists.txt).
FOLDER_SEARCH = {
    "suite": ["suite"],
    "suite/nyxskin": ["suite/recorder", "suite/nyxskin/res"],
    "suite/pagemodule_msvc": ["suite/pagemodule_msvc/shim"],
}
# The files the build compiles or includes, by their endings (a file reached by an include
# is read whatever its name).
SOURCES = (".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".tcc", ".c", ".cc", ".cpp", ".cxx", ".rc")
# Compilers whose own headers (and their C++ library's) the sources may include.
COMPILERS = ["i686-w64-mingw32-g++-posix", "x86_64-w64-mingw32-g++-posix"]
# Libraries the build takes from outside the repository.
LIBRARY_FOLDERS = [os.path.join(os.environ.get("QV_DEPS", "/opt/quorvex-deps"), "tinyxml"),
                   "/usr/src/googletest/googletest/include", "/usr/src/googletest/googlemock/include"]

DIRECTIVE = re.compile(r"^[ \t]*#[ \t]*include(?:_next)?\b[ \t]*(.*)$", re.M)
NAMED = re.compile(r'^(?:"([^"\n]+)"|<([^>\n]+)>)')
# Comments and literals: a comment opener inside a literal opens nothing.
LEXEME = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
SYSTEM = "system"


def _blank(match):
    """A comment becomes one space (its line breaks stay, so line numbers hold); a
    literal stays as it is."""
    text = match.group(0)
    if text[0] in "\"'":
        return text
    return " " + "\n" * text.count("\n")


def code_of(text):
    """A source text as the compiler reads it: continued lines joined and comments taken
    out, each line where it was (a joined line's breaks follow it)."""
    out, carried = [], 0
    for line in text.split("\n"):
        if line.endswith("\\"):
            out.append(line[:-1])
            carried += 1
            continue
        out.append(line + "\n" * (carried + 1))
        carried = 0
    # Literals are kept only to protect what they hold: angle brackets around a header
    # name are not a literal, so a "//" inside one would be cut; names never hold it.
    return LEXEME.sub(_blank, "".join(out))


def directives(text):
    """(line, quoted, name) of each include of a source text: quoted is True for "name",
    False for <name>, and None for an include through a macro, whose name is then the
    macro text as written."""
    clean = code_of(text)
    found = []
    for match in DIRECTIVE.finditer(clean):
        number = clean.count("\n", 0, match.start()) + 1
        rest = match.group(1).strip()
        named = NAMED.match(rest)
        if named:
            found.append((number, named.group(1) is not None, named.group(1) or named.group(2)))
        else:
            found.append((number, None, rest))
    return found


def search_path(path):
    """The include path of the target a repository-relative source belongs to."""
    extra = []
    for folder, folders in FOLDER_SEARCH.items():
        if path.startswith(folder + "/"):
            extra += folders
    return SEARCH + extra


@functools.lru_cache(maxsize=None)
def system_folders():
    """The folders the compilers search for <name> of their own, and the libraries'
    folders. Empty when no compiler answers: then no name is a system header."""
    folders = []
    for compiler in COMPILERS:
        try:
            result = subprocess.run([compiler, "-xc++", "-E", "-v", os.devnull],
                                    capture_output=True, text=True, timeout=60)
        except (OSError, subprocess.TimeoutExpired):
            continue
        listing = result.stderr.split("#include <...> search starts here:")[-1]
        for line in listing.split("End of search list.")[0].splitlines():
            if line.strip() and os.path.isdir(line.strip()):
                folders.append(os.path.normpath(line.strip()))
    return folders + [f for f in LIBRARY_FOLDERS if os.path.isdir(f)]


def resolve(root, path, name, quoted):
    """What an include of `path` (repository-relative) names: the repository-relative
    path of the file, SYSTEM for a header of the compilers or libraries, or None for a
    name found nowhere (or an absolute one, which no other machine has)."""
    if os.path.isabs(name):
        return None
    for base in ([os.path.dirname(path)] if quoted else []) + search_path(path):
        candidate = os.path.normpath(os.path.join(base, name)).replace(os.sep, "/")
        if not candidate.startswith("../") and os.path.isfile(os.path.join(root, candidate)):
            return candidate
    if any(os.path.isfile(os.path.join(folder, name)) for folder in system_folders()):
        return SYSTEM
    return None


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()
