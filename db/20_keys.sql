-- The keys and indexes the ERP database keeps on the tables the board reads
-- most, so that tests, the demo and the benchmarks read through them as the
-- board does against a real ERP database rather than through table scans.

-- Service orders by number; an engineer's orders and a configuration's in planned start.
ALTER TABLE tssoc200 ADD PRIMARY KEY (orno);
CREATE INDEX tssoc200_emno ON tssoc200 (emno, pstm);
CREATE INDEX tssoc200_ccfg ON tssoc200 (ccfg, pstm);

-- Activities by order and activity line; an object's activities.
ALTER TABLE tssoc210 ADD PRIMARY KEY (orno, acln);
CREATE INDEX tssoc210_object ON tssoc210 (ccfg, crob);

-- Assignment lines by order, activity line and assignment line; an engineer's lines.
ALTER TABLE tssoc206 ADD PRIMARY KEY (orno, acln, asln);
CREATE INDEX tssoc206_emno ON tssoc206 (emno, pstm);

-- One audit row per written key; Get Latest Data reads them by write time.
ALTER TABLE tssoc200_audit ADD PRIMARY KEY (orno);
CREATE INDEX tssoc200_audit_time ON tssoc200_audit (time);
ALTER TABLE tssoc210_audit ADD PRIMARY KEY (orno, acln);
CREATE INDEX tssoc210_audit_time ON tssoc210_audit (time);
ALTER TABLE tssoc206_audit ADD PRIMARY KEY (orno, acln, asln);
CREATE INDEX tssoc206_audit_time ON tssoc206_audit (time);

-- The reference tables by the codes the order and activity statements join on.
CREATE INDEX tccom130_cadr ON tccom130 (cadr);
CREATE INDEX tscfg220_ccfg ON tscfg220 (ccfg);
CREATE INDEX tscfg200_object ON tscfg200 (ccfg, crob, oseq);
CREATE INDEX tsmdm140_emno ON tsmdm140 (emno);
CREATE INDEX tcccp030_ccal ON tcccp030 (ccal);

-- Setting codes, one row per code in each of the three tables; saved filters
-- by number, a setting code's filters of one view kind, a filter's conditions.
ALTER TABLE tsvrq001 ADD PRIMARY KEY (seco);
ALTER TABLE tsvrq002 ADD PRIMARY KEY (seco);
ALTER TABLE tsvrq003 ADD PRIMARY KEY (seco);
ALTER TABLE Filters ADD PRIMARY KEY (cflt);
CREATE INDEX filters_seco ON Filters (seco, tviw);
ALTER TABLE FilterConditions ADD PRIMARY KEY (cflt, seqn);
