// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps a library without sources of its own well-formed.
