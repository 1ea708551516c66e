"""The tree's folders as layers, and every arrow between its files.

scripts/layers runs this with the tree's root, --list and --quiet; its help
says what is read. Faults and notes go to standard error, the arrows of
--list and the verdict to standard output.
"""

import os
import re
import subprocess
import sys

# The layers, lowest first: a folder (or a file), its layer and the layer's
# rank. A file takes the layer of the longest entry that holds it. A layer may
# use its own files and those of lower ranks, never a higher rank's, and no
# other layer of its own rank.
LAYERS = [
    ("include", "include", 0),
    ("driver", "driver", 0),
    ("glwindow", "glwindow", 0),
    ("session", "session", 0),
    ("cmake", "cmake", 0),
    ("web/compat", "compat", 0),
    ("web/port", "port", 1),
    ("src", "src", 2),
    ("model", "model", 2),
    ("common", "common", 3),
    ("launcher", "launcher", 4),
    ("tools/pictures", "pictures", 4),
    ("browsers", "browsers", 4),
    ("tools", "tools", 5),
    ("web", "web", 5),
    ("tests", "tests", 6),
    ("bench", "bench", 6),
    ("CMakeLists.txt", "top", 7),
    ("scripts", "scripts", 7),
    (".ci", ".ci", 8),
]

# Known exceptions: arrows from files below the first folder to files below
# the second, which the folders' owners are changing at the time. Each one is
# noted on every run.
EXCEPTIONS = [
    ("web/port/", "web/hooks.js"),
]

# Where a quoted include is looked for after the including file's own folder,
# in order. Outside src/, a name starts with its folder from the top of the
# tree; the program's own files name the headers of include/ and src/ from
# those.
INCLUDE_ROOTS = [".", "include", "src"]

CODE_SUFFIXES = (".cpp", ".h", ".mjs", ".js", ".sh", ".cmake", ".py")
SKIPPED_FOLDERS = ("node_modules", ".git")


def layer_of(path):
    """(layer, rank) of a path of the tree, None when no entry holds it."""
    best = None
    for folder, layer, rank in LAYERS:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best[0]):
                best = (folder, layer, rank)
    return None if best is None else best[1:]


def normal_path(path):
    out = []
    for part in path.split("/"):
        if part in ("", "."):
            continue
        if part == "..":
            if out:
                out.pop()
            continue
        out.append(part)
    return "/".join(out)


def tree_files(root):
    """Tracked files and new ones not yet added, when root is a git checkout's
    top; otherwise every file below it but the builds' and the packages'."""
    try:
        top = subprocess.run(["git", "rev-parse", "--show-toplevel"], cwd=root,
                             capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        top = ""
    if top and os.path.realpath(top) == os.path.realpath(root):
        listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard"],
                                cwd=root, capture_output=True, text=True, check=True).stdout
        files = [f for f in listed.splitlines() if os.path.isfile(os.path.join(root, f))]
    else:
        files = []
        for folder, dirs, names in os.walk(root):
            rel = os.path.relpath(folder, root)
            dirs[:] = [d for d in dirs if d not in SKIPPED_FOLDERS
                       and not (rel == "." and d.startswith("build"))]
            for name in names:
                files.append(normal_path(os.path.join(rel, name)))
    return sorted(f for f in files if not any(p in SKIPPED_FOLDERS for p in f.split("/")))


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def is_shell(root, path):
    if path.endswith(".sh"):
        return True
    if "." in os.path.basename(path):
        return False
    with open(os.path.join(root, path), "rb") as f:
        first = f.readline()
    return first.startswith(b"#!") and re.search(rb"\b(ba)?sh\b", first) is not None


def is_code(root, path):
    name = os.path.basename(path)
    return name == "CMakeLists.txt" or path.endswith(CODE_SUFFIXES) or is_shell(root, path)


class Arrows:
    """Every arrow found, as (from path, from label, to path, to label, kind),
    and the references that cannot be read."""

    def __init__(self, root, files):
        self.root = root
        self.files = files
        self.arrows = []
        self.unread = []

    def add(self, src, dst, kind, src_label=None, dst_label=None):
        self.arrows.append((src, src_label or src, dst, dst_label or dst, kind))

    def exists(self, path):
        return os.path.exists(os.path.join(self.root, path))


# -- C++ ---------------------------------------------------------------------

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def cpp_arrows(found, path, text):
    folder = os.path.dirname(path)
    for name in INCLUDE.findall(text):
        for base in [folder] + INCLUDE_ROOTS:
            candidate = normal_path(os.path.join(base, name))
            if found.exists(candidate):
                found.add(path, candidate, "include")
                break


# -- JavaScript --------------------------------------------------------------

STATIC_IMPORT = re.compile(r"""(?:^|[^\w.$])(?:from|import)\s*['"]([^'"]+)['"]""")
DYNAMIC_IMPORT = re.compile(r"""(?:^|[^\w.$])import\s*\(\s*""")
META_URL = re.compile(r"""new\s+URL\(\s*([^,()]*?)\s*,\s*import\.meta\.url\s*\)""")
LIBRARY = re.compile(r"mergeInto\s*\(\s*LibraryManager\.library")
LIBRARY_KEY = re.compile(r"^  (\$?[A-Za-z_][\w]*)\s*:", re.M)
LIBRARY_DEPS = re.compile(r"^  (\$?[A-Za-z_][\w]*)__deps\s*:\s*\[([^\]]*)\]", re.M)
KEEPALIVE = re.compile(r"EMSCRIPTEN_KEEPALIVE[^;{(]*?\b([A-Za-z_]\w*)\s*\(")


def without_comments(text):
    """The text with its comment lines blanked; a // inside a string stays."""
    lines = []
    inside = False
    for line in text.splitlines():
        stripped = line.strip()
        if inside:
            lines.append("")
            inside = "*/" not in stripped
            continue
        if stripped.startswith("/*"):
            lines.append("")
            inside = "*/" not in stripped
            continue
        lines.append("" if stripped.startswith("//") else line)
    return "\n".join(lines)


def relative(path, name):
    if name.startswith("./") or name.startswith("../"):
        return normal_path(os.path.join(os.path.dirname(path), name))
    return None


def literal_prefix(text, at):
    """The literal text a string or template starting at text[at] gives
    before its first substitution, and whether it is the whole string; None
    when no literal starts there."""
    if at >= len(text) or text[at] not in "'\"`":
        return None
    quote = text[at]
    end = at + 1
    out = []
    while end < len(text) and text[end] != quote:
        if quote == "`" and text.startswith("${", end):
            return "".join(out), False
        out.append(text[end])
        end += 1
    rest = text[end + 1:].lstrip()
    return "".join(out), not rest.startswith("+")


def js_arrows(found, path, text):
    code = without_comments(text)
    for name in STATIC_IMPORT.findall(code):
        target = relative(path, name)
        if target:
            found.add(path, target, "import")
    for match in DYNAMIC_IMPORT.finditer(code):
        line = code.count("\n", 0, match.start()) + 1
        prefix = literal_prefix(code, match.end())
        if prefix is None:
            found.unread.append(f"{path}:{line}: an import() of an expression that starts with no "
                                "string: its folder cannot be read (start it with './folder/')")
            continue
        name, whole = prefix
        if whole:
            target = relative(path, name)
            if target:
                found.add(path, target, "import()")
        elif "/" in name and relative(path, name) is not None:
            folder = normal_path(os.path.join(os.path.dirname(path), name.rsplit("/", 1)[0]))
            found.add(path, folder + "/", "import() of a name in", dst_label=folder + "/")
        elif name and relative(path, name) is None and not name.startswith("."):
            continue  # a package's name, none of the tree's
        else:
            found.unread.append(f"{path}:{line}: an import() of an expression whose folder cannot "
                                "be read (start it with './folder/')")
    for match in META_URL.finditer(code):
        line = code.count("\n", 0, match.start()) + 1
        argument = match.group(1)
        prefix = literal_prefix(argument, 0)
        if prefix is None or not prefix[1]:
            found.unread.append(f"{path}:{line}: a new URL(..., import.meta.url) of an expression: "
                                "the file it names cannot be read (name it by a string)")
            continue
        target = relative(path, prefix[0]) or normal_path(
            os.path.join(os.path.dirname(path), prefix[0]))
        found.add(path, target, "new URL")


def library_arrows(found, libraries, keepalive):
    """The dependencies of the --js-library files: each name a library entry
    lists in its __deps, to the file that defines it (another library's entry,
    or a C++ function marked EMSCRIPTEN_KEEPALIVE)."""
    defined = {}
    for path, text in libraries.items():
        for key in LIBRARY_KEY.findall(text):
            if "__" not in key:
                defined.setdefault(key, path)
    for path, text in libraries.items():
        for _, deps in LIBRARY_DEPS.findall(text):
            for name in re.findall(r"""['"]([^'"]+)['"]""", deps):
                target = defined.get(name) or keepalive.get(name)
                if target and target != path:
                    found.add(path, target, f"library dependency {name}")


# -- Shell -------------------------------------------------------------------

SOURCE = re.compile(r"^[ \t]*(?:source|\.)[ \t]+(.*)$", re.M)
ASSIGN = re.compile(r"^[ \t]*(?:local[ \t]+|readonly[ \t]+)?([A-Za-z_]\w*)=(.*)$", re.M)
HERE = re.compile(r"""\$\(\s*dirname\s+"?(?:\$\{BASH_SOURCE(?:\[0\])?\}|\$BASH_SOURCE|\$0)"?\s*\)""")


def shell_word(rest):
    """The first word of the rest of a line, its quotes taken out; a $(...)
    in it stays whole."""
    out = []
    depth = 0
    quote = None
    i = 0
    while i < len(rest):
        c = rest[i]
        if rest.startswith("$(", i):
            depth += 1
            out.append("$(")
            i += 2
            continue
        if c == ")" and depth:
            depth -= 1
        elif depth == 0 and quote is None and c in " \t;&|#":
            break
        if c in "\"'" and depth == 0:
            quote = None if quote == c else (c if quote is None else quote)
            if quote in (None, c):
                i += 1
                continue
        out.append(c)
        i += 1
    return "".join(out)


HEREDOC = re.compile(r"""<<-?\s*(['"]?)([A-Za-z_]\w*)\1""")


def shell_code(text):
    """The script with its here-documents' and comments' lines blanked."""
    lines = []
    ending = None
    for line in text.splitlines():
        if ending is not None:
            lines.append("")
            if line.strip() == ending:
                ending = None
            continue
        match = HEREDOC.search(line)
        if match:
            ending = match.group(2)
        lines.append("" if line.lstrip().startswith("#") else line)
    return "\n".join(lines)


def shell_arrows(found, path, text):
    text = shell_code(text)
    folder = os.path.dirname(path) or "."
    known = {"AXISDRAG_ROOT": "."}

    def expand(word):
        word = HERE.sub(folder, word)

        def variable(match):
            return known.get(match.group(1) or match.group(2), "*")
        return re.sub(r"\$\{([A-Za-z_]\w*)\}|\$([A-Za-z_]\w*)", variable, word)

    for match in ASSIGN.finditer(text):
        value = expand(shell_word(match.group(2)))
        if "*" not in value and "$" not in value:
            known.setdefault(match.group(1), value)
    for match in SOURCE.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        written = shell_word(match.group(1))
        word = expand(written)
        if "$" in word or "`" in word:
            found.unread.append(f"{path}:{line}: a source of {written}: the file it names cannot be read")
            continue
        if word.startswith("/"):
            continue
        pattern = normal_path(word)
        regex = re.compile("^" + re.escape(pattern).replace(r"\*", "[^/]*") + "$")
        targets = [f for f in found.files if regex.match(f)]
        if not targets:
            found.unread.append(f"{path}:{line}: a source of {written} names no file of the tree")
        for target in targets:
            found.add(path, target, "source")


# -- CMake -------------------------------------------------------------------

COMMAND = re.compile(r"^[ \t]*([A-Za-z_]\w*)[ \t]*\(", re.M)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "STATIC", "SHARED", "OBJECT", "MODULE",
            "BEFORE", "AFTER", "SYSTEM", "EXCLUDE_FROM_ALL", "ALIAS", "IMPORTED", "GLOBAL",
            "WIN32", "MACOSX_BUNDLE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}


def uncommented(line):
    """A CMake line without its comment: from a # outside quotes."""
    quoted = False
    for i, c in enumerate(line):
        if c == '"':
            quoted = not quoted
        elif c == "#" and not quoted:
            return line[:i]
    return line


def cmake_commands(text):
    """Each command of a CMake list as (name, [arguments], line)."""
    code = "\n".join(uncommented(line) for line in text.splitlines())
    for match in COMMAND.finditer(code):
        depth = 1
        end = match.end()
        while end < len(code) and depth:
            depth += {"(": 1, ")": -1}.get(code[end], 0)
            end += 1
        body = code[match.end():end - 1]
        args = re.findall(r'"(?:[^"\\]|\\.)*"|[^\s"]+', body)
        yield match.group(1).lower(), [a.strip('"') for a in args], code.count("\n", 0, match.start()) + 1


def cmake_path(found, folder, word, variables=None):
    """The path of the tree, from its top, that a CMake argument names; None
    for another (a generated file, a package's name, a system path)."""
    if word.startswith("SHELL:"):
        word = word[len("SHELL:"):].split()[-1]
    # A path from the top of the tree is marked by a leading NUL.
    for name, value in (variables or {}).items():
        word = word.replace("${" + name + "}", "\0" + value)
    for name in ("CMAKE_CURRENT_SOURCE_DIR", "CMAKE_CURRENT_LIST_DIR"):
        word = word.replace("${" + name + "}", "\0" + (folder or "."))
    for name in ("PROJECT_SOURCE_DIR", "CMAKE_SOURCE_DIR"):
        word = word.replace("${" + name + "}", "\0.")
    if "$" in word or word.startswith("/") or "\0" in word[1:]:
        return None
    if word.startswith("\0"):
        return normal_path(word[1:]) or "."
    return normal_path(os.path.join(folder, word)) or "."


def cmake_arrows(found, lists):
    """The arrows of the CMake lists: an include() of a file, an
    add_subdirectory(), a --js-library, and between targets: what each links
    and depends on, and the folders it gives its users to include from."""
    targets = {}  # (list, name) -> path of its code or None
    links = []    # (list, line, target, what it links)
    exposed = []  # (list, line, target, folder)
    for path, text in lists.items():
        folder = os.path.dirname(path)
        # The list's own variables set once to one path of the tree.
        variables = {}
        for name, args, line in cmake_commands(text):
            if name == "set" and len(args) == 2:
                value = cmake_path(found, folder, args[1], variables)
                if value and found.exists(value):
                    variables.setdefault(args[0], value)
        for name, args, line in cmake_commands(text):
            if name == "include" and args:
                target = cmake_path(found, folder, args[0])
                if target and (target.endswith(".cmake") or
                               os.path.isfile(os.path.join(found.root, target))):
                    found.add(path, target, "include()")
            elif name == "add_subdirectory" and args:
                target = cmake_path(found, folder, args[0])
                if target:
                    found.add(path, normal_path(target + "/CMakeLists.txt"), "add_subdirectory")
            elif name in ("add_library", "add_executable") and args:
                sources = [cmake_path(found, folder, a, variables) for a in args[1:]
                           if a not in KEYWORDS]
                sources = [s for s in sources if s and found.exists(s)]
                targets[(path, args[0])] = sources[0] if sources else None
            elif name in ("target_link_libraries", "add_dependencies") and args:
                for dep in args[1:]:
                    if dep not in KEYWORDS:
                        links.append((path, line, args[0], dep))
            elif name == "axisdrag_layer_root" and len(args) == 3:
                exposed.append((path, line, args[0], normal_path(args[2])))
            elif name == "target_include_directories" and args:
                for word in args[1:]:
                    if word in KEYWORDS:
                        continue
                    target = cmake_path(found, folder, word)
                    if target and os.path.isdir(os.path.join(found.root, target)):
                        exposed.append((path, line, args[0], target))
            elif name == "target_link_options":
                for i, word in enumerate(args):
                    library = None
                    if word.startswith("SHELL:--js-library"):
                        library = word
                    elif word == "--js-library" and i + 1 < len(args):
                        library = args[i + 1]
                    if library:
                        target = cmake_path(found, folder, library)
                        if target and found.exists(target):
                            found.add(path, target, f"--js-library of {args[0]}")
    # A target is of the layer of the list that makes it. The top's list
    # makes the program's targets: each is of the layer of its first source,
    # or without one of the folder it gives its users to include from.
    where = {}
    for (path, name), code in targets.items():
        if (layer_of(path) or ("",))[0] != "top":
            code = path
        elif code is None:
            given = [d for (p, _, t, d) in exposed if (p, t) == (path, name) and d != "."]
            code = given[0] + "/" if given else None
        where[(path, name)] = code

    def place(path, name):
        """The list that makes the target a command of path names: path
        itself when it makes one of that name (the native build and the
        page's each make their own axisdrag), else the first list that does."""
        if (path, name) in where:
            return path
        return next((p for (p, n) in where if n == name), None)

    for path, line, name, folder in exposed:
        home = place(path, name)
        if folder == ".":
            found.unread.append(f"{path}:{line}: {name} gives the tree's root to include from, "
                                "so that its users may include any file of any layer")
        elif home and where[(home, name)]:
            found.add(where[(home, name)], folder + "/", "include directory",
                      src_label=f"{name} ({home})", dst_label=folder + "/")
    for path, line, name, dep in links:
        home, dep_home = place(path, name), place(path, dep)
        if home is None or dep_home is None:
            continue
        src, dst = where[(home, name)], where[(dep_home, dep)]
        # A target with no code and no folder is a build setting (warnings,
        # sanitizers), which anything may take.
        if src and dst:
            found.add(src, dst, "links", src_label=f"{name} ({home})",
                      dst_label=f"{dep} ({dep_home})")


# -- The run -----------------------------------------------------------------

def main(argv):
    root = argv[1]
    listing = "--list" in argv
    quiet = "--quiet" in argv
    chatty = not quiet and sys.stderr.isatty()
    files = tree_files(root)
    found = Arrows(root, files)
    unranked = []
    libraries = {}
    keepalive = {}
    lists = {}
    for path in files:
        if not is_code(root, path):
            continue
        if layer_of(path) is None:
            unranked.append(path)
        text = read(root, path)
        if path.endswith((".cpp", ".h")):
            cpp_arrows(found, path, text)
            for name in KEEPALIVE.findall(text):
                keepalive.setdefault(name, path)
        elif path.endswith((".mjs", ".js")):
            js_arrows(found, path, text)
            if LIBRARY.search(text):
                libraries[path] = text
        elif os.path.basename(path) == "CMakeLists.txt" or path.endswith(".cmake"):
            lists[path] = text
        elif is_shell(root, path):
            shell_arrows(found, path, text)
    library_arrows(found, libraries, keepalive)
    cmake_arrows(found, lists)

    faults = 0
    known = 0
    for path in unranked:
        faults += 1
        print(f"layers: {path} holds code but lies in no layer (its folder has no rank in "
              "scripts/lib/layers.py)", file=sys.stderr)
    for message in found.unread:
        faults += 1
        print(f"layers: {message}", file=sys.stderr)
    seen = set()
    for src, src_label, dst, dst_label, kind in found.arrows:
        if (src_label, dst_label, kind) in seen:
            continue
        seen.add((src_label, dst_label, kind))
        # A folder (ending in /) is of the layer of the files in it.
        from_layer, to_layer = layer_of(src), layer_of(dst + "file" if dst.endswith("/") else dst)
        if from_layer is None or to_layer is None:
            continue
        (fl, fr), (tl, tr) = from_layer, to_layer
        if fl == tl:
            continue
        if listing:
            print(f"{src_label} -> {dst_label} ({fl} -> {tl}, {kind})")
        if tr < fr:
            continue
        if any(src.startswith(a) and dst.startswith(b) for a, b in EXCEPTIONS):
            known += 1
            if chatty:
                print(f"layers: known exception: {src_label} -> {dst_label} ({fl} -> {tl})",
                      file=sys.stderr)
            continue
        faults += 1
        if tr > fr:
            print(f"layers: {src_label} -> {dst_label} ({kind}) runs upward "
                  f"({fl}, rank {fr}, -> {tl}, rank {tr})", file=sys.stderr)
        else:
            print(f"layers: {src_label} -> {dst_label} ({kind}) joins two layers of one rank "
                  f"({fl} -> {tl}, rank {fr})", file=sys.stderr)
    if faults == 0:
        print(f"layers: clean ({known} known exceptions)")
        return 0
    print(f"layers: {faults} faults (above, on standard error)")
    return 1


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except BrokenPipeError:
        sys.exit(1)
