"""Reads C++ code as text, as scripts/check-snapshots needs it: comments and texts blanked (offsets and lines kept),
brackets matched, statements, blocks and the function bodies around a place found, declarations read (what a
function is declared to return, whether a head reads as a type or a list as parameters), and the extent of a
conditional expression."""

import re

CONTROL = {"if", "for", "while", "switch", "catch"}
BLOCK_WORDS = {"else", "do", "try"}
QUALIFIERS = {"const", "noexcept", "override", "final", "mutable", "constexpr", "volatile"}
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
TRAILING_TYPE = re.compile(r"[^;{=]*")
DECLTYPE_AUTO = re.compile(r"\bdecltype\s*\(\s*auto\s*\)$")
# A text that reads as a type, and words that no type holds.
TYPE_TEXT = re.compile(r"[\w:\s&*]*\w[\w:\s&*]*")
NOT_TYPE_WORDS = re.compile(r"\b(?:return|co_return|throw|new|delete|case|goto|else|do|using|typedef|sizeof)\b")
# One parameter of a declaration (its type and name, a default value cut off).
PARAMETER = re.compile(r"\s*(?:[A-Za-z_.][\w:\s&*.\[\]]*)?")
# Comments, raw and plain texts, characters (not a digit separator: 1'000).
NOT_CODE = re.compile(r"(?=[/\"'R])(?://[^\n]*|/\*.*?\*/|(?<!\w)R\"([^(\s]*)\(.*?\)\1\"|\"(?:\\.|[^\"\\\n])*\"|"
                      r"(?<!\w)'(?:\\.|[^'\\\n])+')", re.S)
NOT_NEWLINE = re.compile(r"[^\n]")


def code_only(text):
    """The text with comments, texts and characters blanked, lines kept."""
    return NOT_CODE.sub(lambda m: NOT_NEWLINE.sub(" ", m.group(0)), text)


def skip_space(text, i):
    while i < len(text) and text[i].isspace():
        i += 1
    return i


def skip_space_back(text, i):
    """The index just after the last non-space character before i."""
    while i > 0 and text[i - 1].isspace():
        i -= 1
    return i


def balanced_end(text, i):
    """Index after the group opened at text[i] ("(", "[", "{" or "<")."""
    pairs = {"(": ")", "[": "]", "{": "}", "<": ">"}
    opening, closing = text[i], pairs[text[i]]
    depth = 0
    for j in range(i, len(text)):
        if text[j] == opening:
            depth += 1
        elif text[j] == closing:
            depth -= 1
            if depth == 0:
                return j + 1
        elif opening == "<" and text[j] in ";{}":
            return -1
    return -1


def balanced_start(text, end):
    """Index of the opening bracket of the group that closes at text[end - 1]."""
    pairs = {")": "(", "]": "[", "}": "{", ">": "<"}
    closing = text[end - 1]
    opening = pairs[closing]
    depth = 0
    for j in range(end - 1, -1, -1):
        if text[j] == closing:
            depth += 1
        elif text[j] == opening:
            depth -= 1
            if depth == 0:
                return j
    return -1


def word_before(text, i):
    """The identifier that ends just before i (after spaces), or ""."""
    end = skip_space_back(text, i)
    start = end
    while start > 0 and (text[start - 1].isalnum() or text[start - 1] == "_"):
        start -= 1
    return text[start:end]


def parameters_open(text, end, qualifiers, refs=False):
    """Index of the "(" of the parameters that close before `end`, past the
    qualifiers after them (and, with refs, a "&"), or -1."""
    end = skip_space_back(text, end)
    while True:
        word = word_before(text, end)
        if word in qualifiers:
            end = skip_space_back(text, end - len(word))
        elif refs and end > 0 and text[end - 1] == "&":
            end -= 1
        else:
            break
    end = skip_space_back(text, end)
    if end == 0 or text[end - 1] != ")":
        return -1
    return balanced_start(text, end)


def trailing_name(text, arrow):
    """The name of `auto name(...) -> T` or `auto name = [...](...) -> T`."""
    open_paren = parameters_open(text, arrow, ("const", "noexcept", "override", "final", "mutable"))
    if open_paren < 0:
        return None
    before = skip_space_back(text, open_paren)
    if before > 0 and text[before - 1] == "]":
        capture = balanced_start(text, before)
        eq = skip_space_back(text, capture)
        if eq > 0 and text[eq - 1] == "=":
            return word_before(text, eq - 1) or None
        return None
    return word_before(text, open_paren) or None


def object_path_start(text, i):
    """Where `a.b()->c::name` begins: back over the objects and scopes before the name that starts at i."""
    while True:
        j = skip_space_back(text, i)
        if j >= 2 and text[j - 2:j] in ("->", "::"):
            j -= 2
        elif j >= 1 and text[j - 1] == "." and not text[j - 2:j - 1].isdigit():
            j -= 1
        else:
            return i
        j = skip_space_back(text, j)
        if j > 0 and text[j - 1] in ")]":
            j = balanced_start(text, j)
            if j < 0:
                return i
            j = skip_space_back(text, j)
        k = j
        while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
            k -= 1
        i = k


def scan_back(text, i, stops_at):
    """Back from i to just after the first character at bracket depth 0 for
    which stops_at(text, j) holds (j its index + 1), or after an open "(" or
    "[" around i."""
    j = i
    depth = 0
    while j > 0:
        ch = text[j - 1]
        if ch in ")]":
            depth += 1
        elif ch in "([":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and stops_at(text, j):
            break
        j -= 1
    return j


def statement_start(text, i):
    """Where the statement around text[i] starts: after the last ";", "{" or
    "}" before i, or after an open "(" or "[" around i, past spaces."""
    return skip_space(text, scan_back(text, i, lambda t, j: t[j - 1] in ";{}"))


def function_brace(text, i):
    """The "{" of the body of the function or lambda around text[i], or -1."""
    while True:
        brace = enclosing_brace(text, i)
        if brace < 0:
            return -1
        before = skip_space_back(text, brace)
        word = word_before(text, before)
        if word in BLOCK_WORDS or before == 0 or text[before - 1] in ";{}:":
            i = brace
            continue
        if text[before - 1] == ")":
            open_paren = balanced_start(text, before)
            if open_paren >= 0 and word_before(text, open_paren) in CONTROL:
                i = open_paren
                continue
        return brace


def enclosing_open(text, i, opening, closing, stops=""):
    """Index of the `opening` mark open around text[i], or -1 (also where a
    mark of `stops` comes first outside any pair)."""
    depth = 0
    for j in range(i - 1, -1, -1):
        if text[j] == closing:
            depth += 1
        elif text[j] == opening:
            if depth == 0:
                return j
            depth -= 1
        elif text[j] in stops:
            return -1
    return -1


def enclosing_brace(text, i):
    """Index of the "{" of the innermost block around text[i], or -1."""
    return enclosing_open(text, i, "{", "}")


def head_returns_reference(head):
    """Whether the function or lambda of this head (what precedes its body) returns a reference."""
    head = head.strip()
    arrow = trailing_return(head)
    if arrow is not None:
        return returned_reference(arrow)
    if lambda_head(head):
        return False
    # "ret-type name(params) qualifiers": the return type is before the name.
    open_paren = parameters_open(head, len(head), ("const", "noexcept", "override", "final", "volatile"), refs=True)
    if open_paren < 0:
        return False
    name_end = skip_space_back(head, open_paren)
    name = re.search(r"(?:[\w~]+\s*::\s*)*[\w~]+$", head[:name_end])
    if not name:
        return False
    return returned_reference(head[:name.start()])


def trailing_return(head):
    """What follows a top-level "->" after the parameters, or None."""
    depth = 0
    for j, ch in enumerate(head):
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            depth -= 1
        elif depth == 0 and head.startswith("->", j) and j > 0 and head[:j].rstrip().endswith(
                (")", "const", "mutable", "noexcept", "override")):
            return head[j + 2:]
    return None


def lambda_head(head):
    """Whether the head is a lambda's ("[...]", "[...](...)", "mutable" and the like after them)."""
    stripped = head.rstrip()
    while True:
        word = word_before(stripped, len(stripped))
        if word in ("mutable", "noexcept", "constexpr"):
            stripped = stripped[:len(stripped) - len(word)].rstrip()
        else:
            break
    if stripped.endswith(")"):
        open_paren = balanced_start(stripped, len(stripped))
        stripped = stripped[:open_paren].rstrip()
    return stripped.endswith("]")


def returned_reference(return_type):
    return_type = return_type.strip()
    return return_type.endswith("&") or re.search(r"\bdecltype\s*\(\s*auto\s*\)\s*$", return_type) is not None


def type_like(head):
    """Whether the text before a declared name reads as a type (`template <...>`, attributes, an access label and
    preprocessor lines before it left out)."""
    head = re.sub(r"(?m)^\s*#.*$", "", head)
    head = re.sub(r"\[\[.*?\]\]", "", head, flags=re.S)
    head = re.sub(r"\bdecltype\s*\(\s*auto\s*\)", "auto", head)
    head = re.sub(r"^\s*(?:(?:public|private|protected)\s*:\s*)+", "", head).strip()
    while head.startswith("template"):
        open_angle = head.find("<")
        end = balanced_end(head, open_angle) if open_angle >= 0 else -1
        if end < 0:
            return False
        head = head[end:].strip()
    return TYPE_TEXT.fullmatch(without_template_arguments(head)) is not None and not NOT_TYPE_WORDS.search(head)


def without_template_arguments(text):
    while True:
        bare = re.sub(r"<[^<>();]*>", "", text)
        if bare == text:
            return text
        text = bare


def parameters(text):
    """Whether the text between parentheses reads as a declaration's parameters (not a call's arguments)."""
    depth, start, parts = 0, 0, []
    text = without_template_arguments(text)
    for i, ch in enumerate(text):
        depth += ch in "([{"
        depth -= ch in ")]}"
        if ch == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    parts.append(text[start:])
    return all(PARAMETER.fullmatch(part.split("=", 1)[0]) for part in parts)


def declared_return(text, name_start, open_paren):
    """What the declaration of the function whose name starts at name_start returns: "reference", "pointer",
    "value", or None where no function is declared there (a call, a variable)."""
    if not text.startswith("(", open_paren):
        return None
    close = balanced_end(text, open_paren)
    if close < 0 or not parameters(text[open_paren + 1:close - 1]):
        return None
    start = name_start
    while True:  # back over "Class::"
        j = skip_space_back(text, start)
        scope = word_before(text, j - 2) if text[j - 2:j] == "::" else ""
        if not scope:
            break
        start = skip_space_back(text, j - 2) - len(scope)
    before = skip_space_back(text, start)
    if word_before(text, before) == "auto":
        kind = trailing_kind(text, close)
    elif text[before - 1:before] in ("&", "*"):
        kind = "reference" if text[before - 1] == "&" else "pointer"
    elif text[before - 1:before] == ")" and DECLTYPE_AUTO.search(text, max(0, before - 40), before):
        kind = "reference"
    elif text[before - 1:before] == ">" or text[before - 1:before].isalnum() or text[before - 1:before] == "_":
        kind = "value"
    else:
        return None
    head = statement_start(text, before)
    boundary = skip_space_back(text, head)
    if (boundary and text[boundary - 1] not in ";{}") or not type_like(text[head:before]):
        return None
    return kind


def trailing_kind(text, close):
    """What the function whose parameters close at `close` returns by its trailing return type ("value" without
    one: a deduced type)."""
    j = skip_space(text, close)
    while True:
        word = IDENTIFIER.match(text, j)
        if word and word.group(0) in QUALIFIERS:
            j = skip_space(text, word.end())
        elif text.startswith("&", j):
            j = skip_space(text, j + 1)
        else:
            break
    if not text.startswith("->", j):
        return "value"
    returned = TRAILING_TYPE.match(text, j + 2).group(0)
    returned = re.sub(r"(?:\s+(?:override|final))+\s*$", "", returned).strip()
    if returned.endswith("&") or DECLTYPE_AUTO.search(returned):
        return "reference"
    return "pointer" if returned.endswith("*") else "value"


def conditional_question(text, colon):
    """Index of the "?" of the conditional whose ":" is at colon, or -1."""
    depth = pending = 0
    for j in range(colon - 1, -1, -1):
        ch = text[j]
        if ch in ")]":
            depth += 1
        elif ch in "([":
            if depth == 0:
                return -1
            depth -= 1
        elif ch in ";{}":
            return -1
        elif depth == 0 and ch == "?":
            if pending == 0:
                return j
            pending -= 1
        elif depth == 0 and ch == ":" and ":" not in (text[j - 1:j], text[j + 1:j + 2]):
            pending += 1
        elif depth == 0 and ch == ",":
            return -1
    return -1


def conditional_start(text, question):
    """Where the conditional whose "?" is at question starts (after a "return")."""

    def stops_at(t, j):
        ch = t[j - 1]
        return ch in ";{},?" or (ch == ":" and ":" not in (t[j - 2:j - 1], t[j:j + 1])) or (
            ch == "=" and t[j - 2:j - 1] not in tuple("=!<>") and t[j:j + 1] != "=")

    start = skip_space(text, scan_back(text, question, stops_at))
    word = IDENTIFIER.match(text, start)
    return skip_space(text, word.end()) if word and word.group(0) in ("return", "co_return") else start


def expression_end(text, i):
    """Where the expression that starts at i ends: before the ";", "," or unopened bracket after it."""
    depth = 0
    while i < len(text):
        ch = text[i]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif ch in ";," and depth == 0:
            break
        i += 1
    return skip_space_back(text, i)


def enclosing_paren(text, i):
    """Index of the "(" open around text[i] within its statement, or -1."""
    return enclosing_open(text, i, "(", ")", ";{}")
