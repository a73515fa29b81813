# Lays JSON out as the content files are written: an object or list on one line while it fits
# in 120 columns, else one member a line. `json_layout.py FILE...` rewrites files in place.
import json, sys
W = 120
def one(v):
    if isinstance(v, dict):
        if not v: return "{}"
        return "{" + ", ".join(json.dumps(k) + ": " + one(x) for k, x in v.items()) + "}"
    if isinstance(v, list):
        return "[" + ", ".join(one(x) for x in v) + "]"
    return json.dumps(v, ensure_ascii=False)
def fmt(v, ind, prefix_len, suffix_len=1):
    s = one(v)
    if ind + prefix_len + len(s) + suffix_len <= W or not isinstance(v, (dict, list)) or not v:
        return s
    pad = " " * (ind + 2)
    if isinstance(v, dict):
        items = list(v.items())
        lines = []
        for i, (k, x) in enumerate(items):
            kp = json.dumps(k) + ": "
            lines.append(pad + kp + fmt(x, ind + 2, len(kp), 1 if i < len(items) - 1 else 0))
        return "{\n" + ",\n".join(lines) + "\n" + " " * ind + "}"
    lines = [pad + fmt(x, ind + 2, 0, 1 if i < len(v) - 1 else 0) for i, x in enumerate(v)]
    return "[\n" + ",\n".join(lines) + "\n" + " " * ind + "]"
def dump(v):
    return fmt(v, 0, 0, 0) + "\n"
if __name__ == "__main__":
    for p in sys.argv[1:]:
        d = json.load(open(p))
        open(p, "w").write(dump(d))
