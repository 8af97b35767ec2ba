# SPDX-License-Identifier: GPL-3.0-or-later
# tivorn-pack lists its usage lines as "usage:" and an indented line per command;
# help2man reads a synopsis from "Usage:" and "or:" lines.
s/^usage: /Usage: /
s/^       \(tivorn-pack \)/   or: \1/
