# One of the checks of scripts/lint, which sources this file and calls its
# function; a finding says so on standard error and sets status to 1.
#
# docs/developing.md's table of the browser engines mirrors
# browsers/engines.json: one row an engine, in its order, one column a field,
# every cell its value. docs/page.md's "In which browsers" names each browser.
lint_engines_table() {
  note "docs/developing.md: the engines' table against browsers/engines.json"
  if ! python3 - browsers/engines.json docs/developing.md docs/page.md <<'EOF'; then
import json, re, sys
engines_path, doc_path, page_path = sys.argv[1:4]
with open(engines_path) as f:
    engines = json.load(f)
yes_no = lambda value: "yes" if value else "no"
# Each column's heading, the field it shows and how a value is written.
columns = [
    ("engine", None, None),
    ("browser", "browser", str),
    ("Debian package", "package", lambda v: f"`{v}`"),
    ("automation", "automation", str),
    ("needs a display", "display", yes_no),
    ("buttons", "buttons", ", ".join),
    ("touch", "touch", yes_no),
    ("cancels a touch", "touchCancel", yes_no),
    ("keys press a button", "keysPressButtons", yes_no),
    ("densities", "densities", str),
    ("merges moves", "movesMerged", yes_no),
    ("first frame's bound", "frameDifferingFraction", lambda v: f"{v * 100:g} %"),
]
cells = lambda line: [c.strip() for c in line.strip().strip("|").split("|")]
findings = []
with open(doc_path) as f:
    lines = f.read().splitlines()
header = next((i for i, line in enumerate(lines) if line.startswith("| engine |")), None)
if header is None:
    findings.append("has no table of the engines (a heading row beginning \"| engine |\")")
else:
    headings = cells(lines[header])
    if headings != [c[0] for c in columns]:
        findings.append(f"the engines' table's headings are {headings}, not {[c[0] for c in columns]}")
    rows = []
    for line in lines[header + 2:]:
        if not line.startswith("|"):
            break
        rows.append(cells(line))
    named = [row[0] for row in rows]
    listed = [f"`{name}`" for name in engines]
    if named != listed:
        findings.append(f"the engines' table has the rows {named}, not {listed} as browsers/engines.json")
    fields = {c[1] for c in columns if c[1]}
    for name, entry in engines.items():
        for field in entry:
            if field not in fields:
                findings.append(f"the engines' table has no column for browsers/engines.json's {field}")
        row = next((r for r in rows if r[0] == f"`{name}`"), None)
        if row is None or len(row) != len(columns):
            continue
        for (heading, field, shown), cell in zip(columns[1:], row[1:]):
            want = shown(entry[field]) if field in entry else "(none)"
            if cell != want:
                findings.append(f"the engines' table says {cell!r} for {name}'s {heading}; browsers/engines.json gives {want!r}")
for finding in findings:
    print(f"docs/developing.md: {finding}", file=sys.stderr)
with open(page_path) as f:
    page = f.read()
section = re.search(r"^\*\*In which browsers\.\*\*(.*?)(?:\n\n|\Z)", page, re.S | re.M)
for name, entry in engines.items():
    if section is None or entry["browser"] not in " ".join(section.group(1).split()):
        print(f"docs/page.md: \"In which browsers\" does not name {entry['browser']} (browsers/engines.json's {name})", file=sys.stderr)
        findings.append(name)
sys.exit(1 if findings else 0)
EOF
    say "docs/developing.md and docs/page.md: the engines as they tell them differ from browsers/engines.json (above)"
    status=1
  fi
}
